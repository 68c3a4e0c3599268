#pragma once
// Owner of the parameter objects and the channel between editor, plug-in and host.
//
// The parameter objects are created with the framework's defaults when the
// delegate is constructed and live as long as it. Parameter changes reach the
// plug-in through OnParamChange on whichever thread delivers them; changes
// made in the editor go through SendParameterValueFromUI, which also informs
// the host through the wrapper's overrides of the Inform... hooks.

#include <memory>

#include "IParam.h"
#include "IPlugConstants.h"

namespace iplug {

class IEditorDelegate
{
public:
  explicit IEditorDelegate(int nParams);
  virtual ~IEditorDelegate();

  IEditorDelegate(const IEditorDelegate&) = delete;
  IEditorDelegate& operator=(const IEditorDelegate&) = delete;
  IEditorDelegate(IEditorDelegate&&) = delete;
  IEditorDelegate& operator=(IEditorDelegate&&) = delete;

  // Any thread. nullptr when idx names no parameter.
  IParam* GetParam(int idx) noexcept;
  const IParam* GetParam(int idx) const noexcept;
  int NParams() const noexcept { return mNParams; }

  // Thread of the change (host set-up, audio thread before a block, UI thread).
  // Forwards the index to the one-argument form.
  virtual void OnParamChange(int paramIdx, EParamSource source, int sampleOffset = -1);
  // Thread of the change. The plug-in's parameter intake; empty by default.
  virtual void OnParamChange(int paramIdx);
  // Thread of the caller (the audio thread for the meter hand-off); must not
  // block or allocate. Called after a value was pushed to the editor side; empty by default.
  virtual void OnParamChangeUI(int paramIdx, EParamSource source = kUnknown);

  // UI thread. Sets the parameter from a normalised value, delivers it to
  // OnParamChange(paramIdx, kUI) and informs the host.
  void SendParameterValueFromUI(int paramIdx, double normalized);

  // UI thread; the wrapper tells the host a gesture on idx begins / ends. Empty by default.
  virtual void BeginInformHostOfParamChange(int idx);
  virtual void EndInformHostOfParamChange(int idx);
  // UI thread; the wrapper passes a new normalised value to the host. Empty by default.
  virtual void InformHostOfParamChange(int idx, double normalized);
  // UI thread; the wrapper asks the host window for a new size in pixels.
  // Returns whether the host agreed; false by default.
  virtual bool EditorResizeFromUI(int viewWidth, int viewHeight);

private:
  int mNParams = 0;
  std::unique_ptr<IParam[]> mParams;
};

} // namespace iplug
