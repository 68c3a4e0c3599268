// The host's own parts: command line, streams, parameter queues, audio
// files and the demo signal.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "AudioFile.h"
#include "DemoSignal.h"
#include "LevelStats.h"
#include "MemoryStream.h"
#include "ParameterChanges.h"
#include "RenderOptions.h"
#include "TestFolder.h"
#include "vst3/IPtr.h"

using namespace morvane::host;
using namespace Steinberg;

namespace {

// Puts a program name in front of the arguments, so that Parse sees the same argc and argv as main
// would: {"out.aiff"} becomes argc 2 with the file name at index 1. The vector is taken by value
// because it is changed here. No null pointer follows the last argument, so Parse has to stay
// within argc, also when an option at the very end lacks its value.
bool ParseLine(std::vector<const char*> args, RenderOptions& out, std::string& error) {
  args.insert(args.begin(), "morvane-render");
  return RenderOptions::Parse(static_cast<int>(args.size()), args.data(), "default.vst3", out, error);
}

TEST(RenderOptions, AcceptsTheDocumentedOptions) {
  RenderOptions o;
  std::string error;
  ASSERT_TRUE(ParseLine({"--block", "64", "--precision", "64", "--set", "Threshold=-20", "--set", "Ratio=4:1",
                         "in.flac", "out.wav"},
                        o, error))
      << error;
  EXPECT_EQ(o.blockSize, 64);
  EXPECT_EQ(o.precision, 64);
  // Stops the test here on a wrong count, because the next lines index into the vector.
  ASSERT_EQ(o.sets.size(), 2u);
  // Repeated --set options keep the order of the command line, so index 1 is the second one. The
  // value stays as text: "4:1" is split off at the equals sign and not turned into a number yet.
  EXPECT_EQ(o.sets[1].first, "Ratio");
  EXPECT_EQ(o.sets[1].second, "4:1");
  EXPECT_EQ(o.input, "in.flac");
  EXPECT_EQ(o.output, "out.wav");
  // No --plugin was given, so the default path that ParseLine passes in must come through.
  EXPECT_EQ(o.plugin, "default.vst3");
  // The same object is parsed into again. It still holds "in.flac" from the first call, so the
  // empty input below also shows that Parse leaves nothing behind from an earlier line.
  ASSERT_TRUE(ParseLine({"out.aiff"}, o, error)) << error;
  EXPECT_TRUE(o.input.empty()) << "one file name is the output of the demo render";
}

TEST(RenderOptions, RefusesBadValuesWithAReason) {
  // Each row breaks one rule: block sizes below and above the range, text that is no number or
  // only starts as one, a precision other than the accepted ones, a --set without its equals sign,
  // name or value, an unknown option, an unsupported extension, too many or no file names, and an
  // option without its value.
  const std::vector<std::vector<const char*>> bad = {
      {"--block", "0", "o.wav"},       {"--block", "abc", "o.wav"},   {"--block", "70000", "o.wav"},
      {"--block", "12x", "o.wav"},     {"--precision", "48", "o.wav"}, {"--set", "Threshold", "o.wav"},
      {"--set", "=3", "o.wav"},        {"--set", "Gain=", "o.wav"},   {"--bogus", "o.wav"},
      {"o.mp3"},                       {"a.wav", "b.wav", "c.wav"},   {},
      {"--block"},
  };
  for (const auto& line : bad) {
    RenderOptions o;
    std::string error;
    std::string joined;
    for (const char* a : line) joined += std::string(a) + " ";
    EXPECT_FALSE(ParseLine(line, o, error)) << "command line: " << joined;
    EXPECT_FALSE(error.empty()) << "a reason for: " << joined;
    // The program prints such a reason as a single line, which the RenderCommand tests check from
    // outside, so a line break here would break that promise.
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line for: " << joined;
  }
}

TEST(MemoryStream, ReadsWritesSeeksAndReportsSize) {
  auto s = IPtr<MemoryStream>::Adopt(new MemoryStream);
  char data[5] = {'a', 'b', 'c', 'd', 'e'};
  int32 n = 0;
  ASSERT_EQ(s->write(data, 5, &n), kResultOk);
  EXPECT_EQ(n, 5);
  int64 pos = -1;
  // After the write the position is 5, at the end, so without this seek the read would find
  // nothing. From position 1, four of the five bytes are left.
  ASSERT_EQ(s->seek(1, IBStream::kIBSeekSet, &pos), kResultOk);
  EXPECT_EQ(pos, 1);
  char back[8] = {};
  // A short read still returns kResultOk. Callers have to look at the byte count, not the result
  // code, to notice the end of the data.
  ASSERT_EQ(s->read(back, 8, &n), kResultOk);
  EXPECT_EQ(n, 4) << "a read past the end delivers what is there";
  EXPECT_EQ(std::string(back, 4), "bcde");
  // At the end, the count must be set to 0 and not left at the 4 of the previous read.
  EXPECT_EQ(s->read(back, 8, &n), kResultOk);
  EXPECT_EQ(n, 0);
  // The position is 5 at this point, so moving by -10 would lead to -5.
  EXPECT_NE(s->seek(-10, IBStream::kIBSeekCur, nullptr), kResultOk) << "no seeking before the start";
  // Asks for the size interface through IBStream, the way a plug-in that was handed only the
  // stream would look for it.
  auto sizeable = IPtr<ISizeableStream>::Query(static_cast<IBStream*>(s.get()));
  ASSERT_TRUE(sizeable);
  int64 size = 0;
  EXPECT_EQ(sizeable->getStreamSize(size), kResultOk);
  EXPECT_EQ(size, 5);
}

TEST(ParameterChanges, KeepsOneSortedQueuePerParameter) {
  // Room for two queues: parameters 7 and 3 take them, so the first point for parameter 9 is
  // refused, while further points for 7 are still accepted.
  auto changes = IPtr<ParameterChanges>::Adopt(new ParameterChanges(2, 3));
  EXPECT_TRUE(changes->Add(7, 10, 0.5));
  // Added after offset 10 but read back before it: the queue sorts by offset, whatever the order
  // of the calls.
  EXPECT_TRUE(changes->Add(7, 2, 0.25));
  EXPECT_TRUE(changes->Add(7, 10, 0.75)) << "same offset replaces";
  EXPECT_TRUE(changes->Add(3, 0, 1.0));
  EXPECT_FALSE(changes->Add(9, 0, 1.0)) << "queue pool full";
  ASSERT_EQ(changes->getParameterCount(), 2);
  // Queues are indexed by first use and not by ID: 7 was added before 3 and so sits at index 0.
  Vst::IParamValueQueue* q = changes->getParameterData(0);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->getParameterId(), 7u);
  // Three calls for parameter 7 leave two points, since 0.75 took the place of 0.5 at offset 10.
  ASSERT_EQ(q->getPointCount(), 2);
  int32 offset = 0;
  double value = 0;
  ASSERT_EQ(q->getPoint(0, offset, value), kResultTrue);
  EXPECT_EQ(offset, 2);
  ASSERT_EQ(q->getPoint(1, offset, value), kResultTrue);
  EXPECT_EQ(value, 0.75);
  // The valid indices are 0 and 1, so an index equal to the count is already out of range.
  EXPECT_EQ(q->getPoint(2, offset, value), kResultFalse);
  EXPECT_EQ(changes->getParameterData(5), nullptr);
  changes->Clear();
  EXPECT_EQ(changes->getParameterCount(), 0);
}

TEST(AudioFile, RoundTripsEachFormat) {
  AudioData d;
  d.sampleRate = 44100.0;
  d.channels.assign(2, std::vector<double>(1000));
  for (size_t i = 0; i < 1000; ++i) {
    // The two channels differ in level, frequency and phase, so swapped or mixed channels would
    // show up. Both stay well below full scale, so no format has to clip.
    d.channels[0][i] = 0.5 * std::sin(0.01 * static_cast<double>(i));
    d.channels[1][i] = -0.25 * std::cos(0.02 * static_cast<double>(i));
  }
  struct Case {
    const char* ext;
    bool doublePrecision;
    double tolerance;
  };
  // The tolerance follows from the sample format. Doubles come back exactly. Below 0.5 a 32-bit
  // float is off by at most 2^-26, about 1.5e-8, which fits in 1e-7. For FLAC, 1/4194304 is 2^-22,
  // two steps of a 24-bit sample.
  const Case cases[] = {{"wav", true, 0.0}, {"wav", false, 1e-7}, {"aiff", false, 1e-7}, {"flac", false, 1.0 / 4194304.0}};
  for (const Case& c : cases) {
    const std::string path = morvane::test::TestFolder() + "/roundtrip." + c.ext;
    std::string error;
    ASSERT_TRUE(AudioFile::Write(path, d, c.doublePrecision, error)) << c.ext << ": " << error;
    AudioData back;
    ASSERT_TRUE(AudioFile::Read(path, back, error)) << c.ext << ": " << error;
    EXPECT_EQ(back.sampleRate, 44100.0) << c.ext;
    ASSERT_EQ(back.channels.size(), 2u) << c.ext;
    ASSERT_EQ(back.Frames(), 1000u) << c.ext;
    double worst = 0.0;
    for (size_t ch = 0; ch < 2; ++ch)
      for (size_t i = 0; i < 1000; ++i) worst = std::max(worst, std::fabs(back.channels[ch][i] - d.channels[ch][i]));
    EXPECT_LE(worst, c.tolerance) << c.ext << " sample accuracy";
    std::remove(path.c_str());
  }
}

TEST(AudioFile, UnreadableFilesGiveAReason) {
  const std::string path = morvane::test::TestFolder() + "/garbage.wav";
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  // The file starts with the tag of a real WAV file, so looking at the first four bytes alone is
  // not enough to refuse it.
  std::fputs("RIFF this is not audio", f);
  std::fclose(f);
  AudioData d;
  std::string error;
  EXPECT_FALSE(AudioFile::Read(path, d, error));
  EXPECT_FALSE(error.empty());
  // Without this, the message from the garbage file would satisfy the check for the missing file.
  error.clear();
  EXPECT_FALSE(AudioFile::Read(morvane::test::TestFolder() + "/does/not/exist.wav", d, error));
  EXPECT_FALSE(error.empty());
  std::remove(path.c_str());
}

// The frame count in a FLAC header: a stream may leave it unknown (0 in its
// STREAMINFO block), and then every frame it holds is read; a header that
// promises more frames than the file holds marks a damaged file.
TEST(AudioFile, ReadsAStreamOfUnknownLengthAndRefusesOneShorterThanPromised) {
  AudioData d;
  d.sampleRate = 48000.0;
  d.channels.assign(2, std::vector<double>(3000));
  for (size_t i = 0; i < 3000; ++i) {
    d.channels[0][i] = 0.5 * std::sin(0.01 * static_cast<double>(i));
    d.channels[1][i] = -0.5 * std::sin(0.01 * static_cast<double>(i));
  }
  const std::string path = morvane::test::TestFolder() + "/length.flac";
  std::string error;
  ASSERT_TRUE(AudioFile::Write(path, d, false, error)) << error;
  std::vector<unsigned char> bytes;
  {
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // The loop variable is an int so that a data byte of 0xFF stays distinct from EOF.
    for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) bytes.push_back(static_cast<unsigned char>(c));
    std::fclose(f);
  }
  // "fLaC", the STREAMINFO block header, then its 36-bit total sample count in
  // the low 4 bits of byte 13 and bytes 14 to 17 of the block.
  ASSERT_GT(bytes.size(), 26u);
  ASSERT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "fLaC");
  // The top bit of this byte marks the last metadata block and is masked off; the other seven bits
  // are the block type, 0 for STREAMINFO. The fixed offsets used below hold only if this block
  // comes first.
  ASSERT_EQ(bytes[4] & 0x7F, 0) << "STREAMINFO comes first";
  const struct {
    const char* what;
    unsigned long long claimed;
    bool readable;
  } cases[] = {{"unknown length", 0ull, true}, {"more frames than the file holds", 3000000ull, false}};
  for (const auto& c : cases) {
    // The block's data starts at file offset 8, after the 4-byte signature and the 4-byte block
    // header. The upper half of this byte belongs to the bits per sample and must survive, or the
    // file would be damaged in a second way.
    bytes[8 + 13] = static_cast<unsigned char>((bytes[8 + 13] & 0xF0) | ((c.claimed >> 32) & 0x0F));
    // The count is stored with its highest byte first: 3000000 is 0x2DC6C0 and becomes 00 2D C6
    // C0.
    for (size_t k = 0; k < 4; ++k) bytes[8 + 14 + k] = static_cast<unsigned char>(c.claimed >> (8 * (3 - k)));
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    AudioData back;
    error.clear();
    ASSERT_EQ(AudioFile::Read(path, back, error), c.readable) << c.what << ": " << error;
    if (!c.readable) {
      EXPECT_NE(error.find("ends after 3000 of the 3000000 frames"), std::string::npos) << c.what << ": " << error;
      continue;
    }
    ASSERT_EQ(back.channels.size(), 2u) << c.what;
    ASSERT_EQ(back.Frames(), 3000u) << c.what << ": every frame the file holds, no more";
    // Looks at the very last frame in one channel and one from the middle in the other, so a tail
    // filled with silence would not pass.
    EXPECT_NEAR(back.channels[0][2999], d.channels[0][2999], 1e-6) << c.what;
    EXPECT_NEAR(back.channels[1][1234], d.channels[1][1234], 1e-6) << c.what;
  }
  std::remove(path.c_str());
}

TEST(DemoSignal, IsEightSecondsOfStereoProgramAtRealisticLevels) {
  const AudioData d = DemoSignal::Generate();
  EXPECT_EQ(d.sampleRate, 48000.0);
  ASSERT_EQ(d.channels.size(), 2u);
  // 8 x 48000 = 384000 frames per channel.
  EXPECT_EQ(d.Frames(), 8u * 48000u);
  const LevelStats s = LevelStats::Of(d);
  EXPECT_NEAR(s.PeakDb(), -3.0, 0.01) << "peak normalised to -3 dBFS";
  EXPECT_GT(s.RmsDb(), -30.0) << "not too quiet";
  // With the peak at -3 dBFS, the two limits allow a crest factor between about 5 and 27 dB.
  EXPECT_LT(s.RmsDb(), -8.0) << "transients well above the average: crest factor of program material";
  // Deterministic: two calls give the same material.
  EXPECT_EQ(DemoSignal::Generate(0.5).channels, DemoSignal::Generate(0.5).channels);
}

}  // namespace
