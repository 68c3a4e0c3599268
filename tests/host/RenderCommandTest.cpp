// morvane-render run as a program: errors, file formats, the state round
// trip, the summary it prints and the memory it needs.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "AudioFile.h"
#include "RenderTestSupport.h"
#include "StateFile.h"

using morvane::host::AudioData;
using morvane::host::AudioFile;
using namespace morvane::test;

namespace {

TEST(RenderCommand, RendersTheDemoAndPrintsLevelsAndSpeed) {
  // A single file name makes this a render of the built-in demo signal, which is why the input
  // line below shows its peak of -3 dBFS and the length is 8 s.
  const Result r = RunRender("--set Threshold=-24 --set Ratio=4:1 " + Tmp("demo.wav"));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("input:  peak -3.0 dBFS"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("output: peak"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("x real time (8.00 s of audio"), std::string::npos) << r.out;
  const AudioData d = Load(Tmp("demo.wav"));
  EXPECT_EQ(d.sampleRate, 48000.0);
  EXPECT_EQ(d.channels.size(), 2u);
  EXPECT_EQ(d.Frames(), 8u * 48000u);
}

TEST(RenderCommand, BadInputGivesOneLineAndNonZeroExit) {
  const std::string garbage = Tmp("garbage.wav");
  { std::ofstream(garbage) << "not audio"; }
  // The folder has the layout of a real bundle, so the render gets as far as loading the library
  // and has to cope with that failing.
  const std::string notBundle = Tmp("fake.vst3");
  std::system(("mkdir -p " + notBundle + "/Contents/x86_64-linux && echo junk > " + notBundle +
               "/Contents/x86_64-linux/fake.so").c_str());
  const std::string folderState = Tmp("folder.state");
  std::system(("mkdir -p " + folderState).c_str());
  // 1048577 bytes, one more than the limit of 1 MiB. The inner block closes the stream, so the
  // whole file is written before the program reads it.
  const std::string hugeState = Tmp("huge.state");
  { std::ofstream(hugeState, std::ios::binary) << std::string((1u << 20) + 1u, '\0'); }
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
    // A shell reports a program killed by signal n as 128 + n, for example 139 for a segmentation
    // fault, so codes below 128 mean that the program ended by itself.
    EXPECT_LT(r.exitCode, 128) << c.what << ": no crash";
    // Must come before the next check: with empty output, size() - 1 would wrap around to npos,
    // equal to what find returns, and the check would pass.
    ASSERT_FALSE(r.out.empty()) << c.what;
    // The first line break has to be the last character, which rules out both a second line and a
    // missing line end.
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << c.what << ": exactly one line: " << r.out;
    EXPECT_EQ(r.out.rfind("morvane-render: ", 0), 0u) << c.what << ": " << r.out;
    // The cases share this output name, so a file written by one of them would make the later ones
    // fail as well.
    EXPECT_EQ(access(Tmp("x.wav").c_str(), F_OK), -1) << c.what << ": no output written";
  }
}

TEST(RenderCommand, ReadsAndWritesEachFormatInMonoAndStereo) {
  for (const char* ext : {"wav", "flac", "aiff"}) {
    for (size_t channels : {1u, 2u}) {
      SCOPED_TRACE(std::string(ext) + " with " + std::to_string(channels) + " channel(s)");
      AudioData in;
      in.sampleRate = 44100.0;
      in.channels.assign(channels, std::vector<double>(22050));
      // A sine whose level changes every 2205 frames, 50 ms at 44100 Hz, between a peak of 0.06
      // and one of 0.6, starting with the quiet part. The plug-in thus gets a signal with changing
      // level.
      for (size_t c = 0; c < channels; ++c)
        for (size_t i = 0; i < 22050; ++i)
          in.channels[c][i] = 0.6 * std::sin(0.05 * static_cast<double>(i)) * ((i / 2205) % 2 ? 1.0 : 0.1);
      // The format and channel count go into the file names, as in "inwav1.wav", so that no run
      // meets the output of another; without --force an existing file would be refused.
      const std::string tag = std::string(ext) + std::to_string(channels);
      const std::string inPath = Tmp("in" + tag + "." + ext);
      const std::string outPath = Tmp("out" + tag + "." + ext);
      std::string error;
      ASSERT_TRUE(AudioFile::Write(inPath, in, false, error)) << error;
      const Result r = RunRender("--quiet --set Threshold=-30 " + inPath + " " + outPath);
      ASSERT_EQ(r.exitCode, 0) << r.out;
      const AudioData out = Load(outPath);
      EXPECT_EQ(out.sampleRate, 44100.0) << "the file's sample rate";
      EXPECT_EQ(out.channels.size(), channels);
      EXPECT_EQ(out.Frames(), 22050u);
    }
  }
}

TEST(RenderCommand, SavedStateRestoresIdenticalAudio) {
  const std::string state = Tmp("params.state");
  const std::string input = WriteSine(Tmp("roundtrip-in.wav"), 48000);
  // Moves several parameters at once, so that a state that loses one of them is likely to change
  // the audio.
  Result r = RunRender("--quiet --precision 64 --set Threshold=-30 --set Ratio=6:1 --set Attack=0.1ms --set Gain=6 "
                       "--set Release=a1 --save-state " + state + " " + input + " " + Tmp("first.wav"));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  r = RunRender("--quiet --precision 64 --load-state " + state + " " + input + " " + Tmp("restored.wav"));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // A third render with neither settings nor state, as the reference for the last comparison.
  r = RunRender("--quiet --precision 64 " + input + " " + Tmp("default.wav"));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const AudioData first = Load(Tmp("first.wav"));
  const AudioData restored = Load(Tmp("restored.wav"));
  const AudioData plain = Load(Tmp("default.wav"));
  // Compares the samples for exact equality, without a tolerance.
  EXPECT_EQ(first.channels, restored.channels) << "the restored instance renders exactly as the saved one";
  // Without this check the one above would prove little: if the settings had no effect, any two
  // renders would match.
  EXPECT_NE(first.channels, plain.channels) << "the settings do change the audio";
  EXPECT_EQ(ReadBytes(state).size(), 12u + 88u) << "state file holds its header, the chunk and the bypass word";
}

TEST(RenderCommand, EditorPictureFailsGracefullyWithoutAnEditor) {
  // Both outcomes are accepted, since an editor may or may not be able to open where the test
  // runs. A failure has to be an orderly exit that mentions the editor.
  const Result r = RunRender("--quiet --editor-png " + Tmp("editor.png"));
  EXPECT_LT(r.exitCode, 128) << "no crash: " << r.out;
  if (r.exitCode != 0) {
    EXPECT_NE(r.out.find("editor"), std::string::npos) << r.out;
  }
}

TEST(RenderCommand, StateWithoutAudioCarriesTheSettings) {
  const std::string state = Tmp("only.state");
  // No audio file is named, so the settings have to reach the plug-in without a single block being
  // processed.
  const Result r = RunRender("--quiet --set Threshold=-30 --set Ratio=2:1 --save-state " + state);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::vector<unsigned char> bytes = ReadBytes(state);
  // Also keeps the two copies below inside the buffer.
  ASSERT_EQ(bytes.size(), 12u + 88u);
  double threshold = 0.0, ratio = 0.0;
  // The values start after the 12-byte file header and 12 more bytes at the head of the chunk, as
  // doubles of 8 bytes each. Index 2 is thus at byte 40 and index 6 at byte 72. memcpy is used
  // because bytes in a vector cannot simply be read as a double.
  std::memcpy(&threshold, bytes.data() + 12 + 12 + 2 * 8, 8);
  std::memcpy(&ratio, bytes.data() + 12 + 12 + 6 * 8, 8);
  EXPECT_EQ(threshold, -30.0) << "threshold delivered without rendering audio";
  // The threshold is stored as its plain value, but the ratio as the number of a step, so 2:1 is
  // stored as 1.
  EXPECT_EQ(ratio, 1.0) << "ratio step of 2:1";
}

// The summary describes the file as written. With Bypass=0 the plug-in
// passes its input through, so the output holds exactly the input's values
// (rounded to the output's format).
TEST(RenderCommand, SummaryDescribesTheSamplesAsWritten) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // In the first case the squares of the six written values add up to about 4.3125; divided by 6
  // that is 0.719, or -1.4 dB. An input of -1.0 fits the format exactly and is not clipped, while
  // 1.0 lies one step above its largest value. In the last case the NaN is written as 0 but stays
  // out of the mean: counting it would give -9.0 dB instead of -6.0.
  const struct {
    const char* what;
    std::vector<double> samples;  // mono
    const char* ext;
    // Ends with the line break on purpose: "RMS 3.3 dBFS" followed directly by it matches only if
    // no count of clipped samples comes after.
    const char* outputLine;
  } cases[] = {
      // Written: 0.5, 1 - 2^-23 (clipped), -1 (clipped), 1 - 2^-23 (clipped), -1, 0.25.
      {"FLAC clipped at full scale", {0.5, 1.5, -2.0, 1.0, -1.0, 0.25}, "flac",
       "output: peak 0.0 dBFS, RMS -1.4 dBFS, 3 samples clipped\n"},
      {"float WAV above full scale is not clipped", {0.5, 2.0}, "wav", "output: peak 6.0 dBFS, RMS 3.3 dBFS\n"},
      {"+inf is +inf", {0.5, inf}, "wav", "output: peak +inf dBFS, RMS +inf dBFS\n"},
      {"NaN counted, not -inf", {0.5, nan, 0.5, nan}, "wav", "output: peak -6.0 dBFS, RMS -6.0 dBFS, 2 NaN samples\n"},
      {"NaN in FLAC written as 0 and counted", {0.5, nan}, "flac",
       "output: peak -6.0 dBFS, RMS -6.0 dBFS, 1 NaN sample\n"},
  };
  int k = 0;
  for (const auto& c : cases) {
    AudioData in;
    in.sampleRate = 48000.0;
    in.channels = {c.samples};
    const std::string input = Tmp("summary-in" + std::to_string(k) + ".wav");
    // k is raised only here, after the input name was built, so the two files of a case share a
    // number.
    const std::string output = Tmp("summary-out" + std::to_string(k++) + "." + c.ext);
    std::string error;
    // The input is a WAV file in double precision for every case, so that values above 1, infinity
    // and NaN reach the program unchanged.
    ASSERT_TRUE(AudioFile::Write(input, in, true, error)) << error;
    const Result r = RunRender("--precision 64 --set Bypass=0 " + input + " " + output);
    ASSERT_EQ(r.exitCode, 0) << c.what << ": " << r.out;
    EXPECT_NE(r.out.find(c.outputLine), std::string::npos) << c.what << ": " << r.out;
  }
}

// Peak resident memory of one morvane-render run, in KiB.
long PeakMemoryKiB(const std::vector<std::string>& args) {
  std::vector<std::string> all = {MORVANE_RENDER_EXE, "--plugin", MORVANE_TEST_BUNDLE, "--quiet"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of the vector above, so that vector must not be changed or
  // moved from here until the exec.
  for (std::string& a : all) argv.push_back(a.data());
  // execv finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    execv(argv[0], argv.data());
    // Reached only if execv fails. _exit ends the child at once, without flushing buffers or
    // running exit handlers copied from the test process; 127 then becomes a -1 in the parent.
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  // wait4 reports the usage of this one child, where a total over all children would mix in
  // earlier runs. The test for a failed fork has to come first, because a pid of -1 would make
  // wait4 wait for any child.
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  // Linux gives this value in KiB.
  return usage.ru_maxrss;
}

// Audio streams through in blocks: ten times the length needs no more memory.
// Holding the signal whole (64 bytes per stereo frame in and out) would add
// about 80 MiB for the longer file.
TEST(RenderCommand, MemoryDoesNotGrowWithTheLength) {
  const std::string shortIn = WriteSine(Tmp("mem-short.wav"), 3 * 48000, false);
  const std::string longIn = WriteSine(Tmp("mem-long.wav"), 30 * 48000, false);
  const long shortKiB = PeakMemoryKiB({shortIn, Tmp("mem-short-out.flac")});
  const long longKiB = PeakMemoryKiB({longIn, Tmp("mem-long-out.flac")});
  ASSERT_GT(shortKiB, 0) << "the short render ran";
  ASSERT_GT(longKiB, 0) << "the long render ran";
  // The difference in length is 27 s. Held in memory at 64 bytes per frame, that would be 27 x
  // 48000 x 64 bytes, about 79 MiB, so the limit of 8 MiB leaves room for noise and still catches
  // it.
  EXPECT_LT(longKiB - shortKiB, 8 * 1024) << "peak memory " << shortKiB << " KiB for 3 s, " << longKiB
                                           << " KiB for 30 s";
  // Rules out that memory stayed low because the long render stopped early.
  EXPECT_EQ(Load(Tmp("mem-long-out.flac")).Frames(), 30u * 48000u);
}

#ifdef MORVANE_AAX_HOST_EXE
TEST(AaxHostCommand, HelpPrintsUsageAndLoadsNothing) {
  for (const char* option : {"--help", "-h"}) {
    const Result r = RunShell(std::string(MORVANE_AAX_HOST_EXE) + " " + option);
    EXPECT_EQ(r.exitCode, 0) << option << ": " << r.out;
    // rfind with position 0 can match only at the start, so the usage text has to come first.
    EXPECT_EQ(r.out.rfind("usage: morvane-aax-host MODULE\n", 0), 0u) << option << ": " << r.out;
    EXPECT_EQ(r.out.find("cannot load"), std::string::npos) << option << ": " << r.out;
  }
  // The same text as for help but another exit code, so that a script can tell a mistake from a
  // request.
  const Result bad = RunShell(std::string(MORVANE_AAX_HOST_EXE) + " --bogus");
  EXPECT_EQ(bad.exitCode, 2) << "an unknown option is a usage error: " << bad.out;
  EXPECT_EQ(bad.out.rfind("usage: morvane-aax-host", 0), 0u) << bad.out;
}
#endif

}  // namespace
