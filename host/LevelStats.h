#pragma once
// Peak and RMS level of a signal, in dBFS (-inf for silence).

#include "AudioFile.h"

namespace morvane::host {

struct LevelStats {
  double peakDb = 0.0;
  double rmsDb = 0.0;
  // Over all channels together.
  static LevelStats Of(const AudioData& data);
};

}  // namespace morvane::host
