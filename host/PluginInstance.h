#pragma once
// One plug-in instance driven the way a DAW drives a single-component effect:
// created from the factory for IComponent, initialised with a host context,
// its edit controller taken from the same object, a component handler set,
// processing set up and switched on; blocks processed with parameter queues;
// state saved and restored through streams.

#include <string>
#include <vector>

#include "ComponentHandler.h"
#include "HostApplication.h"
#include "ParameterChanges.h"
#include "vst3/Vst3.h"
#include "vst3/IPtr.h"

namespace morvane::host {

struct ParameterDescription {
  Steinberg::Vst::ParamID id;
  std::string title;
  std::string units;
  int stepCount;
  double defaultNormalized;
  int flags;
};

class PluginInstance final {
 public:
  PluginInstance();
  PluginInstance(const PluginInstance&) = delete;
  PluginInstance& operator=(const PluginInstance&) = delete;
  ~PluginInstance();

  // Creates and initialises the first "Audio Module Class" of the factory.
  bool Create(Steinberg::IPluginFactory& factory, std::string& error);
  // Sets up processing (channels 1 or 2, 32- or 64-bit, block size, rate) and
  // switches it on.
  bool Start(int channels, int symbolicSampleSize, int maxBlock, double sampleRate, std::string& error);
  // Switches processing off and deactivates.
  void Stop();
  void Destroy();

  // Queues a change for the next Process call.
  bool QueueChange(Steinberg::Vst::ParamID id, Steinberg::int32 offset, double normalized);
  // One block of n frames; in/out hold one pointer per channel (float or
  // double according to Start). Returns the plug-in's result.
  Steinberg::tresult Process32(float** in, float** out, int n);
  Steinberg::tresult Process64(double** in, double** out, int n);
  // A process call with no busses and no frames (parameter flush).
  Steinberg::tresult Flush();

  // State through the component (getState) and setState + setComponentState.
  bool SaveState(std::vector<unsigned char>& bytes);
  bool LoadState(const std::vector<unsigned char>& bytes);

  std::vector<ParameterDescription> Parameters();
  // By title (case-insensitive); the first match wins. False when none.
  bool FindParameter(const std::string& title, Steinberg::Vst::ParamID& id);
  // A plain value or display string ("-20", "4:1") to a normalized value.
  bool ValueFromText(Steinberg::Vst::ParamID id, const std::string& text, double& normalized);
  // The plug-in's display text and plain value for a normalized value.
  bool TextFromValue(Steinberg::Vst::ParamID id, double normalized, std::string& text);
  double PlainFromNormalized(Steinberg::Vst::ParamID id, double normalized);

  Steinberg::Vst::IComponent* Component() const { return mComponent.get(); }
  Steinberg::Vst::IEditController* Controller() const { return mController.get(); }
  Steinberg::Vst::IAudioProcessor* Processor() const { return mProcessor.get(); }
  ComponentHandler& Handler() { return *mHandler; }
  int Channels() const { return mChannels; }

 private:
  template <typename T>
  Steinberg::tresult ProcessBlock(T** in, T** out, int n);

  Steinberg::IPtr<HostApplication> mHostApp;
  Steinberg::IPtr<ComponentHandler> mHandler;
  Steinberg::IPtr<ParameterChanges> mChanges;
  Steinberg::IPtr<Steinberg::Vst::IComponent> mComponent;
  Steinberg::IPtr<Steinberg::Vst::IEditController> mController;
  Steinberg::IPtr<Steinberg::Vst::IAudioProcessor> mProcessor;
  bool mInitialized = false;
  bool mProcessing = false;
  int mChannels = 2;
  int mSampleSize = Steinberg::Vst::kSample32;
};

}  // namespace morvane::host
