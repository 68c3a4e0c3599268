// Reads arbitrary bytes as a state chunk. Aborts when a read leaves a
// parameter outside its range or off its step, a copy disagreeing with its
// parameter, the written state not 84 bytes, or audio that is not finite.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "CreatePluginInstance.h"
#include "Morvane.h"

namespace {

void Check(bool condition)
{
  if (!condition)
    std::abort();
}

Morvane& Plugin()
{
  static std::unique_ptr<Morvane> plugin(static_cast<Morvane*>(CreatePluginInstance(nullptr)));
  return *plugin;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  Morvane& plugin = Plugin();
  iplug::IByteChunk chunk;
  chunk.PutBytes(data, static_cast<int>(size > 4096 ? 4096 : size));

  // The first byte's low bit chooses whether an editor is open during the read.
  const bool editorOpen = size > 0 && (data[0] & 1u) != 0;
  if (editorOpen)
  {
    // The product's editor bounds, as its graphics reports them on opening.
    iplug::EditorSizeLimits limits;
    limits.min = {367, 156, 0.6f};
    limits.max = {1468, 624, 2.4f};
    plugin.NoteEditorOpened(734, 312, 1.2f, limits);
  }
  const int pos = plugin.ReadStateChunk(chunk, 0);
  Check(pos == -1 || pos == 84);
  Check(pos == 84 ? chunk.Size() >= 84 : chunk.Size() < 84);
  int w = 0, h = 0;
  float s = 0.f;
  if (plugin.TakePendingResize(w, h, s))
    Check(editorOpen && w >= 367 && w <= 1468 && h >= 156 && h <= 624 && s >= 0.6f && s <= 2.4f);
  if (editorOpen)
    plugin.NoteEditorClosed(734, 312, 1.2f);
  // A read while closed remembers what it read, infinities included (the
  // next opening's resize clamps them); never a NaN.
  plugin.GetRememberedEditorSize(w, h, s);
  Check(!std::isnan(s));

  for (int i = 0; i < plugin.NParams(); ++i)
  {
    const iplug::IParam* p = plugin.GetParam(i);
    const double v = p->Value();
    Check(std::isfinite(v) && v >= p->GetMin() && v <= p->GetMax());
    if (p->GetStepped())
      Check(v == std::round(v));
  }
  Check(plugin.AttackIndex() >= 0 && plugin.AttackIndex() <= 3);
  Check(plugin.ReleaseIndex() >= 0 && plugin.ReleaseIndex() <= 5);
  Check(plugin.RatioIndex() >= 0 && plugin.RatioIndex() <= 4);
  Check(plugin.ThresholdDb() == plugin.GetParam(kThreshold)->Value());
  Check(plugin.FilterHz() == plugin.GetParam(kFilter)->Value());

  iplug::IByteChunk written;
  Check(plugin.WriteStateChunk(written) && written.Size() == 84);

  double inL[8], inR[8], outL[8], outR[8];
  for (int i = 0; i < 8; ++i)
  {
    inL[i] = 0.5 * std::sin(0.3 * i);
    inR[i] = -0.25 * std::sin(0.2 * i);
  }
  double* in[2] = {inL, inR};
  double* out[2] = {outL, outR};
  plugin.ProcessBuffers(in, 2, out, 2, 8);
  for (int i = 0; i < 8; ++i)
    Check(std::isfinite(outL[i]) && std::isfinite(outR[i]));
  return 0;
}
