// morvane-render run as a program: errors, file formats and the state round trip.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>
#include <cstdio>
#include <fstream>
#include <string>

#include "AudioFile.h"

using morvane::host::AudioData;
using morvane::host::AudioFile;

namespace {

// What one run of the program left behind. exitCode is -1 when the shell could not be started, 128
// when the process ended without a normal exit, and otherwise the reported exit status.
struct Result {
  int exitCode;
  std::string out;  // stdout and stderr together
};

// Runs the program through the shell, so an argument with spaces or shell characters needs its own
// quotes in args. The fixed --plugin option comes first, and a case that passes its own --plugin
// puts it second on the command line.
Result RunRender(const std::string& args) {
  const std::string cmd = std::string(MORVANE_RENDER_EXE) + " --plugin " + MORVANE_TEST_BUNDLE + " " + args + " 2>&1";
  Result r{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  // Reads until end of file before pclose, so the program can't block on a full pipe. A line
  // longer than 511 characters arrives in pieces and is joined again in out.
  std::array<char, 512> buf{};
  while (fgets(buf.data(), static_cast<int>(buf.size()), p)) r.out += buf.data();
  const int status = pclose(p);
  // pclose gives a wait status, not an exit code. A crash shows up as 128 here when the signal
  // ended the process pclose waited for, or as 128 plus the signal number when the shell reports
  // it, for example 139 for signal 11. The tests therefore take 128 and above as a crash.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  return r;
}

// Per-process names: several builds may run these tests at the same time.
std::string Tmp(const std::string& name) {
  return testing::TempDir() + "/morvane_render_" + std::to_string(getpid()) + "_" + name;
}

// Uses EXPECT because gtest's ASSERT macros need a function that returns void. After a failed read
// the test goes on with whatever d holds.
AudioData Load(const std::string& path) {
  AudioData d;
  std::string error;
  EXPECT_TRUE(AudioFile::Read(path, d, error)) << error;
  return d;
}

// The single path is the output: with no input file the program renders its built-in demo.
TEST(RenderCommand, RendersTheDemoAndPrintsLevelsAndSpeed) {
  const Result r = RunRender("--set Threshold=-24 --set Ratio=4:1 " + Tmp("demo.wav"));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // The two spaces after "input:" are part of the expected text.
  EXPECT_NE(r.out.find("input:  peak -3.0 dBFS"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("output: peak"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("x real time"), std::string::npos) << r.out;
  const AudioData d = Load(Tmp("demo.wav"));
  EXPECT_EQ(d.sampleRate, 48000.0);
  EXPECT_EQ(d.channels.size(), 2u);
  EXPECT_EQ(d.Frames(), 8u * 48000u);
}

TEST(RenderCommand, BadInputGivesOneLineAndNonZeroExit) {
  // The stream is a temporary that closes at the end of its statement, so the text is in the file
  // before the program opens it.
  const std::string garbage = Tmp("garbage.wav");
  { std::ofstream(garbage) << "not audio"; }
  // This folder has the layout of a Linux VST3 bundle, so the failure has to come from loading the
  // library and not from a missing path.
  const std::string notBundle = Tmp("fake.vst3");
  std::system(("mkdir -p " + notBundle + "/Contents/x86_64-linux && echo junk > " + notBundle +
               "/Contents/x86_64-linux/fake.so").c_str());
  const std::string folderState = Tmp("folder.state");
  std::system(("mkdir -p " + folderState).c_str());
  // One byte over the limit: 1048576 + 1 bytes.
  const std::string hugeState = Tmp("huge.state");
  { std::ofstream(hugeState, std::ios::binary) << std::string((1u << 20) + 1u, '\0'); }
  // Each args string is a full set of arguments with one fault in it. In the long Threshold value,
  // 200 spaces separate a valid -20 from the junk, so a text cut to a short field would read as a
  // good number; the single quotes keep it one argument.
  const struct {
    const char* what;
    std::string args;
  } cases[] = {
      {"bad block", "--block -3 " + Tmp("x.wav")},
      {"bad precision", "--precision 16 " + Tmp("x.wav")},
      {"unknown parameter", "--set Loudness=3 " + Tmp("x.wav")},
      {"bad parameter value", "--set Ratio=banana " + Tmp("x.wav")},
      {"parameter value longer than the plug-in's text field",
       "--set 'Threshold=-20" + std::string(200, ' ') + "junk' " + Tmp("x.wav")},
      {"unreadable input", garbage + " " + Tmp("x.wav")},
      {"missing input", Tmp("nope.wav") + " " + Tmp("x.wav")},
      {"missing state file", "--load-state " + Tmp("nope.state") + " " + Tmp("x.wav")},
      {"state file that is a folder", "--load-state " + folderState + " " + Tmp("x.wav")},
      {"state file over 1 MiB", "--load-state " + hugeState + " " + Tmp("x.wav")},
      {"folder that is no bundle", "--plugin /tmp " + Tmp("x.wav")},
      {"bundle whose library is junk", "--plugin " + notBundle + " " + Tmp("x.wav")},
  };
  for (const auto& c : cases) {
    const Result r = RunRender(c.args);
    EXPECT_NE(r.exitCode, 0) << c.what;
    EXPECT_LT(r.exitCode, 128) << c.what << ": no crash";
    // Must stop the test here: for an empty string find returns npos and size() - 1 wraps to the
    // same value, so the one-line check below would pass.
    ASSERT_FALSE(r.out.empty()) << c.what;
    // The first newline is also the last character, so there is one line and it is terminated.
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << c.what << ": exactly one line: " << r.out;
    // rfind with position 0 can only match at the start, which makes this a prefix test.
    EXPECT_EQ(r.out.rfind("morvane-render: ", 0), 0u) << c.what << ": " << r.out;
  }
}

TEST(RenderCommand, ReadsAndWritesEachFormatInMonoAndStereo) {
  for (const char* ext : {"wav", "flac", "aiff"}) {
    for (size_t channels : {1u, 2u}) {
      SCOPED_TRACE(std::string(ext) + " with " + std::to_string(channels) + " channel(s)");
      AudioData in;
      in.sampleRate = 44100.0;
      in.channels.assign(channels, std::vector<double>(22050));
      // Blocks of 2205 samples (50 ms at 44.1 kHz) alternate between a tenth of the level and the
      // full level, starting quiet, so the compressor sees level changes.
      for (size_t c = 0; c < channels; ++c)
        for (size_t i = 0; i < 22050; ++i)
          in.channels[c][i] = 0.6 * std::sin(0.05 * static_cast<double>(i)) * ((i / 2205) % 2 ? 1.0 : 0.1);
      const std::string inPath = Tmp(std::string("in.") + ext);
      const std::string outPath = Tmp(std::string("out.") + ext);
      std::string error;
      ASSERT_TRUE(AudioFile::Write(inPath, in, false, error)) << error;
      const Result r = RunRender("--quiet --set Threshold=-30 " + inPath + " " + outPath);
      ASSERT_EQ(r.exitCode, 0) << r.out;
      const AudioData out = Load(outPath);
      // The rate differs from the demo's 48000, so a program that ignored the file's rate would
      // fail here.
      EXPECT_EQ(out.sampleRate, 44100.0) << "the file's sample rate";
      EXPECT_EQ(out.channels.size(), channels);
      EXPECT_EQ(out.Frames(), 22050u);
    }
  }
}

// One second of stereo material at 48 kHz, written as a 64-bit float WAV.
std::string ShortInput() {
  AudioData in;
  in.sampleRate = 48000.0;
  in.channels.assign(2, std::vector<double>(48000));
  // The right channel runs at 1.5 times the left one's frequency (0.045 against 0.03 radians a
  // sample). The decay restarts at each 12000 samples and falls to exp(-4), about 0.018, before
  // the next start, which exercises attack and release.
  for (size_t c = 0; c < 2; ++c)
    for (size_t i = 0; i < 48000; ++i)
      in.channels[c][i] = 0.7 * std::sin(0.03 * static_cast<double>(i) * (1.0 + 0.5 * static_cast<double>(c))) *
                          std::exp(-static_cast<double>(i % 12000) / 3000.0);
  const std::string path = Tmp("short.wav");
  std::string error;
  EXPECT_TRUE(AudioFile::Write(path, in, true, error)) << error;
  return path;
}

// Three renders of the same input: with settings that are also saved, with only the saved state
// loaded, and with defaults. The third shows that equality of the first two is not trivial.
TEST(RenderCommand, SavedStateRestoresIdenticalAudio) {
  const std::string state = Tmp("params.state");
  const std::string input = ShortInput();
  Result r = RunRender("--quiet --precision 64 --set Threshold=-30 --set Ratio=6:1 --set Attack=0.1ms --set Gain=6 "
                       "--set Release=a1 --save-state " + state + " " + input + " " + Tmp("first.wav"));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  r = RunRender("--quiet --precision 64 --load-state " + state + " " + input + " " + Tmp("restored.wav"));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  r = RunRender("--quiet --precision 64 " + input + " " + Tmp("default.wav"));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const AudioData first = Load(Tmp("first.wav"));
  const AudioData restored = Load(Tmp("restored.wav"));
  const AudioData plain = Load(Tmp("default.wav"));
  EXPECT_EQ(first.channels, restored.channels) << "the restored instance renders exactly as the saved one";
  EXPECT_NE(first.channels, plain.channels) << "the settings do change the audio";
  // Opened at the end, so tellg gives the file size; it gives -1 if the file could not be opened,
  // which fails the check too.
  std::ifstream f(state, std::ios::binary | std::ios::ate);
  EXPECT_EQ(static_cast<long>(f.tellg()), 88L) << "state file holds chunk plus bypass word";
}

// Passes with or without a picture: only a crash, or a failure whose message does not mention the
// editor, is an error.
TEST(RenderCommand, EditorPictureFailsGracefullyWithoutAnEditor) {
  const Result r = RunRender("--quiet --editor-png " + Tmp("editor.png"));
  EXPECT_LT(r.exitCode, 128) << "no crash: " << r.out;
  if (r.exitCode != 0) {
    EXPECT_NE(r.out.find("editor"), std::string::npos) << r.out;
  }
}

}  // namespace

namespace {

TEST(RenderCommand, StateWithoutAudioCarriesTheSettings) {
  const std::string state = Tmp("only.state");
  const Result r = RunRender("--quiet --set Threshold=-30 --set Ratio=2:1 --save-state " + state);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::ifstream f(state, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // Guards the fixed offsets below, whose last read ends at byte 68.
  ASSERT_EQ(bytes.size(), 88u);
  double threshold = 0.0, ratio = 0.0;
  // The parameter values are doubles in index order after 12 leading bytes: Threshold, index 2,
  // starts at 28 and Ratio, index 6, at 60. memcpy is needed because these offsets are not
  // multiples of 8.
  std::memcpy(&threshold, bytes.data() + 12 + 2 * 8, 8);
  std::memcpy(&ratio, bytes.data() + 12 + 6 * 8, 8);
  EXPECT_EQ(threshold, -30.0) << "threshold delivered without rendering audio";
  EXPECT_EQ(ratio, 1.0) << "ratio step of 2:1";
}

}  // namespace
