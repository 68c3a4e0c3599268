/*
 * Holds the parameter array and turns an editor change into a stored value, a plug-in notification
 * and a host notification, with empty defaults for the hooks.
 */
#include "IEditorDelegate.h"

namespace iplug {

// A negative count becomes 0, so GetParam then returns nullptr for every index.
IEditorDelegate::IEditorDelegate(int nParams)
  : mNParams(nParams > 0 ? nParams : 0)
  , mParams(new IParam[static_cast<size_t>(nParams > 0 ? nParams : 0)])
{
}

IEditorDelegate::~IEditorDelegate() = default;

IParam* IEditorDelegate::GetParam(int idx) noexcept
{
  return (idx >= 0 && idx < mNParams) ? &mParams[static_cast<size_t>(idx)] : nullptr;
}

const IParam* IEditorDelegate::GetParam(int idx) const noexcept
{
  return (idx >= 0 && idx < mNParams) ? &mParams[static_cast<size_t>(idx)] : nullptr;
}

void IEditorDelegate::OnParamChange(int paramIdx, EParamSource, int)
{
  OnParamChange(paramIdx);
}

void IEditorDelegate::OnParamChange(int) {}

void IEditorDelegate::OnParamChangeUI(int, EParamSource) {}

void IEditorDelegate::SendParameterValueFromUI(int paramIdx, double normalized)
{
  IParam* param = GetParam(paramIdx);
  if (param == nullptr)
    return;
  param->SetNormalized(normalized);
  OnParamChange(paramIdx, kUI, -1);
  // The value is read back after OnParamChange has run, so the host gets what the parameter now
  // holds, not the raw argument.
  InformHostOfParamChange(paramIdx, param->GetNormalized());
}

void IEditorDelegate::BeginInformHostOfParamChange(int) {}

void IEditorDelegate::EndInformHostOfParamChange(int) {}

void IEditorDelegate::InformHostOfParamChange(int, double) {}

bool IEditorDelegate::EditorResizeFromUI(int, int) { return false; }

} // namespace iplug
