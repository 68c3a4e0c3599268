/*
 * Splits into a writing side, the interface overrides that take declarations, and a reading side
 * of const accessors. Both meet in private counters and lists, which grow only when the log lets a
 * call succeed. The log is held by reference and must outlive this object.
 */
#pragma once
// HostComponentDescriptor: a recorded processing component: its MIDI nodes,
// audio and other fields, property maps and processing callback.

#include <memory>
#include <string>
#include <vector>

#include "AAX_IHostComponentDescriptor.h"
#include "HostLog.h"
#include "HostPropertyMap.h"

class HostComponentDescriptor final : public AAX_IHostComponentDescriptor
{
public:
  struct MIDINode
  {
    // The AAX_EMIDINodeType value as an integer, the same number the log event shows.
    int32_t type;
    std::string name;
    uint32_t mask;
  };

  explicit HostComponentDescriptor(HostLog& log) noexcept : mLog(log) {}
  // A copy's mProcessProperties would point into the original's maps.
  HostComponentDescriptor(const HostComponentDescriptor&) = delete;
  HostComponentDescriptor& operator=(const HostComponentDescriptor&) = delete;

  AAX_Result AddAudioIn() override;
  AAX_Result AddAudioOut() override;
  AAX_Result AddAuxOutputStem(const char* name, uint32_t stemFormat) override;
  AAX_Result AddSideChainIn() override;
  AAX_Result AddMeters(const AAX_CTypeID* meterIDs, int32_t numMeters) override;
  AAX_Result AddMIDINode(AAX_EMIDINodeType nodeType, const char* name, uint32_t mask) override;
  AAX_Result AddPrivateData() override;
  AAX_IHostPropertyMap* NewPropertyMap() override;
  AAX_Result AddProcessProc(AAX_CProcessProc proc, AAX_IHostPropertyMap* properties) override;

  const std::vector<MIDINode>& MIDINodes() const noexcept { return mMIDINodes; }
  int AudioIns() const noexcept { return mAudioIns; }
  int AudioOuts() const noexcept { return mAudioOuts; }
  int AuxOutputStems() const noexcept { return mAuxOutputStems; }
  int SideChainIns() const noexcept { return mSideChainIns; }
  // Sum of numMeters over the accepted calls, not the number of calls: 2 and then 3 give 5.
  int Meters() const noexcept { return mMeters; }
  int PrivateData() const noexcept { return mPrivateData; }
  AAX_CProcessProc ProcessProc() const noexcept { return mProcessProc; }
  // The property map registered with the processing callback, or null.
  const HostPropertyMap* ProcessProperties() const noexcept { return mProcessProperties; }

private:
  AAX_Result Step(const std::string& step, const std::string& event);

  HostLog& mLog;
  std::vector<MIDINode> mMIDINodes;
  int mAudioIns = 0;
  int mAudioOuts = 0;
  int mAuxOutputStems = 0;
  int mSideChainIns = 0;
  int mMeters = 0;
  int mPrivateData = 0;
  // Held by unique_ptr so that pointers returned by NewPropertyMap stay valid when the vector
  // grows.
  std::vector<std::unique_ptr<HostPropertyMap>> mPropertyMaps;
  AAX_CProcessProc mProcessProc = nullptr;
  // Not owned separately: it points at a map in mPropertyMaps.
  const HostPropertyMap* mProcessProperties = nullptr;
};
