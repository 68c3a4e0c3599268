// morvane-render's --set: values inside a parameter's range or among its
// steps are set exactly; anything else is refused with the range or steps.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "RenderTestSupport.h"

using namespace morvane::test;

namespace {

// The parameter values in a state saved by morvane-render: after the
// file's 12-byte header and the chunk's editor section, one double per
// parameter in index order.
std::vector<double> SavedValues(const std::string& setting, Result& r) {
  const std::string state = Tmp("settings.state");
  r = RunRender("--quiet --force --set '" + setting + "' --save-state " + state);
  std::vector<double> values;
  const std::vector<unsigned char> bytes = ReadBytes(state);
  if (r.exitCode != 0 || bytes.size() < 12 + 12 + 9 * 8) return values;
  for (size_t i = 0; i < 9; ++i) {
    double v = 0.0;
    std::memcpy(&v, bytes.data() + 24 + 8 * i, 8);
    values.push_back(v);
  }
  return values;
}

struct Setting {
  const char* text;
  size_t index;  // parameter index in the state
  double value;  // plain value (step for stepped parameters)
};


void CheckAccepted(const std::vector<Setting>& cases) {
  for (const Setting& c : cases) {
    Result r{};
    const std::vector<double> v = SavedValues(c.text, r);
    EXPECT_EQ(r.exitCode, 0) << c.text << ": " << r.out;
    if (v.size() == 9u) {
      EXPECT_EQ(v[c.index], c.value) << c.text;
    }
  }
}

TEST(RenderSettings, ContinuousValuesInsideTheRangeAreSetExactly) {
  CheckAccepted({{"Threshold=-20", 2, -20.0},
                 {"Threshold=-20 dB", 2, -20.0},
                 {"Threshold=-64", 2, -64.0},
                 {"threshold=0", 2, 0.0},
                 {"Gain=12.5", 3, 12.5},
                 {"Mix=0", 4, 0.0},
                 {"Filter=200Hz", 5, 200.0},
                 {"Attack=10ms", 0, 2.0},
                 {"Ratio=6:1", 6, 4.0},
                 {"Release=a2", 1, 5.0}});
}

TEST(RenderSettings, ValuesOutsideTheRangeOrStepsAreRefusedWithTheRange) {
  const struct {
    const char* setting;
    const char* message;
  } cases[] = {
      {"Threshold=-100", "Threshold takes -64 to 0 dB"},
      {"Threshold=0.5", "Threshold takes -64 to 0 dB"},
      {"Mix=150", "Mix takes 0 to 100 %"},
      {"Gain=-1", "Gain takes 0 to 25 dB"},
      {"Filter=5", "Filter takes 10 to 200 Hz"},
      {"Threshold=inf", "Threshold takes -64 to 0 dB"},
      {"Threshold=nan", "a number from -64 to 0 dB"},
      {"Threshold=loud", "a number from -64 to 0 dB"},
      {"Attack=20", "one of 0.1ms, 1ms, 10ms, 30ms"},
      {"Attack=2", "one of 0.1ms, 1ms, 10ms, 30ms"},
      {"Attack=10s", "one of 0.1ms, 1ms, 10ms, 30ms"},
      {"Ratio=5", "one of 1.5:1, 2:1, 3:1, 4:1, 6:1"},
      {"Ratio=4:2", "one of 1.5:1, 2:1, 3:1, 4:1, 6:1"},
      {"Release=a3", "one of 100ms, 400ms, 800ms, 1500ms, a1, a2"},
  };
  for (const auto& c : cases) {
    Result r{};
    SavedValues(c.setting, r);
    EXPECT_EQ(r.exitCode, 2) << c.setting << ": " << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.setting << ": " << r.out;
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << c.setting << ": one line: " << r.out;
  }
}

// A stepped parameter takes the number its display text starts with, the
// same as the text itself, through the plug-in's own text-to-value call.
TEST(RenderSettings, SteppedValuesTakeTheNumberTheirTextStartsWith) {
  CheckAccepted({{"Attack=10", 0, 2.0},
                 {"Attack=10 ms", 0, 2.0},
                 {"Attack=0.1", 0, 0.0},
                 {"Release=400", 1, 1.0},
                 {"Ratio=4", 6, 3.0},
                 {"Ratio=2", 6, 1.0},
                 {"Ratio=1.5", 6, 0.0}});
}

}  // namespace
