// The module's state through host streams: the 84-byte chunk plus the
// wrapper's bypass word, restores from awkward streams, and restores while
// processing runs on another thread.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

#include "MemoryStream.h"
#include "Vst3TestSupport.h"

using namespace Steinberg;
using namespace Steinberg::Vst;
using morvane::host::MemoryStream;
using morvane::host::PluginInstance;
using vst3test::Module;
using vst3test::StartedInstance;
using vst3test::TestSignal;

namespace {

// Checks which state bytes the plug-in writes and accepts, by moving byte vectors between
// instances through in-memory streams. Most tests queue normalized parameter changes, let a flush
// or a processed block deliver them, save the state, edit or shorten the bytes and restore them
// through the component or the controller. The outcome is read back from controller parameters,
// from a second save or from rendered audio. The offsets used throughout follow from the layout:
// three 4-byte fields, nine doubles from byte 12, then the bypass word at 12 + 9 * 8 = 84.
constexpr ParamID kBypassId = 0x62706173u;

// Puts the word together with the lowest byte first, so the bytes 01 00 00 00 give 1 on a machine
// of either byte order. Nothing checks the range: pos + 3 must lie inside b.
int32_t WordAt(const std::vector<unsigned char>& b, size_t pos) {
  // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or more
  // would be shifted into the sign bit.
  const uint32_t word = static_cast<uint32_t>(b[pos]) | (static_cast<uint32_t>(b[pos + 1]) << 8) |
                        (static_cast<uint32_t>(b[pos + 2]) << 16) | (static_cast<uint32_t>(b[pos + 3]) << 24);
  return static_cast<int32_t>(word);
}

double DoubleAt(const std::vector<unsigned char>& b, size_t pos) {
  double v;
  // The doubles start at byte 12, so an offset such as 28 is not a multiple of 8; copying the
  // bytes avoids a misaligned read.
  std::memcpy(&v, b.data() + pos, 8);
  return v;
}

// Feeds the same stereo signal from its first frame on each call, so results of two instances can
// be compared. The instance must be started with two channels, 64-bit samples and blocks of at
// least 256.
std::vector<double> Render(PluginInstance& p, size_t frames) {
  std::vector<double> l = TestSignal(frames, 48000.0, 0), r = TestSignal(frames, 48000.0, 1);
  std::vector<double> ol(frames), orr(frames);
  // Each pass handles a full 256 frames, so frames must be a multiple of 256; with 300, the second
  // block would run past the end of the buffers.
  for (size_t b = 0; b < frames; b += 256) {
    double* in[2] = {l.data() + b, r.data() + b};
    double* out[2] = {ol.data() + b, orr.data() + b};
    EXPECT_EQ(p.Process64(in, out, 256), kResultOk);
  }
  // The right channel is appended to the left, so one vector comparison covers both.
  ol.insert(ol.end(), orr.begin(), orr.end());
  return ol;
}

TEST(Vst3State, IsTheChunkFollowedByTheBypassWord) {
  auto p = StartedInstance(2, kSample64, 256);
  ASSERT_TRUE(p);
  p->QueueChange(2, 0, 0.5);  // threshold -32 dB
  // The queued change travels with the first processed block; saving comes after it so that the
  // chunk holds the new value.
  Render(*p, 512);
  std::vector<unsigned char> s;
  ASSERT_TRUE(p->SaveState(s));
  ASSERT_EQ(s.size(), 88u) << "84-byte chunk plus 4-byte word";
  // Parameter 2 is the third double, at 12 + 16 = 28. The chunk holds plain values: the normalized
  // 0.5 is stored as -32.0.
  EXPECT_EQ(DoubleAt(s, 12 + 2 * 8), -32.0) << "threshold value in the chunk";
  EXPECT_EQ(WordAt(s, 84), 0) << "bypass off";

  p->QueueChange(kBypassId, 0, 1.0);
  Render(*p, 256);
  ASSERT_TRUE(p->SaveState(s));
  EXPECT_EQ(WordAt(s, 84), 1) << "bypass on";
}

TEST(Vst3State, WordOneTurnsTheWrappersBypassOn) {
  auto source = StartedInstance(2, kSample64, 256);
  ASSERT_TRUE(source);
  std::vector<unsigned char> s;
  ASSERT_TRUE(source->SaveState(s));
  // Byte 84 is the low byte of the word. The other three are zero while bypass is off, so this
  // makes the word 1.
  s[84] = 1;
  auto p = StartedInstance(2, kSample64, 256);
  ASSERT_TRUE(p);
  ASSERT_TRUE(p->LoadState(s));
  EXPECT_EQ(p->Controller()->getParamNormalized(kBypassId), 1.0) << "the bypass parameter follows the word";
  std::vector<double> l = TestSignal(256, 48000.0, 0), r = TestSignal(256, 48000.0, 1), ol(256), orr(256);
  double* in[2] = {l.data(), r.data()};
  double* out[2] = {ol.data(), orr.data()};
  ASSERT_EQ(p->Process64(in, out, 256), kResultOk);
  // The doubles are compared exactly, so even a tiny gain or a delay of one sample would fail
  // here.
  EXPECT_EQ(ol, l) << "bypassed audio passes unchanged";
}

TEST(Vst3State, RestoredInstanceRendersIdentically) {
  auto a = StartedInstance(2, kSample64, 256);
  ASSERT_TRUE(a);
  const std::pair<ParamID, double> settings[] = {{0, 0.0}, {1, 0.4}, {2, 0.3}, {3, 0.2}, {4, 0.8}, {5, 0.5}, {6, 1.0}};
  for (const auto& [id, v] : settings) a->QueueChange(id, 0, v);
  // Delivers the changes without audio, so this instance has rendered nothing before the
  // comparison at the end.
  a->Flush();
  std::vector<unsigned char> s;
  ASSERT_TRUE(a->SaveState(s));
  auto b = StartedInstance(2, kSample64, 256);
  ASSERT_TRUE(b);
  ASSERT_TRUE(b->LoadState(s));
  for (const auto& [id, v] : settings)
    EXPECT_NEAR(b->Controller()->getParamNormalized(id), a->Controller()->getParamNormalized(id), 1e-12)
        << "parameter " << id << " restored";
  // Both instances were started alike and get the same input from a fresh start, so exact equality
  // is expected and a difference points to the restored state.
  EXPECT_EQ(Render(*a, 4096), Render(*b, 4096)) << "same state, same audio";
}

TEST(Vst3State, AwkwardStreamsRestoreOrFailCleanly) {
  auto source = StartedInstance(2, kSample64, 256);
  ASSERT_TRUE(source);
  source->QueueChange(2, 0, 0.25);
  source->Flush();
  std::vector<unsigned char> full;
  ASSERT_TRUE(source->SaveState(full));
  // Bypass on and a threshold of 0.25 both differ from a new instance's values (off and 1.0), so
  // an applied restore can be told from a refused one.
  full[84] = 1;

  // One stream and its expected outcome: bytes is the length of the prefix taken from the full
  // state, and a readLimit of 0 leaves the read size unlimited.
  struct Case {
    const char* what;
    size_t bytes;
    int readLimit;
    bool seekable;
    bool failAtEnd;  // a read that reaches the end reports failure
    tresult result;
    double bypass;
  };
  // The limit lies at 84 bytes: 83 are refused, 84 restore with bypass off. With 86, the word
  // keeps its bytes 01 00, which is enough to turn bypass on.
  const Case cases[] = {
      {"one byte per read", 88, 1, true, false, kResultOk, 1.0},
      {"stream that cannot seek", 88, 0, false, false, kResultOk, 1.0},
      {"word missing: counts as 0", 84, 0, true, false, kResultOk, 0.0},
      {"word cut to two bytes", 86, 0, true, false, kResultOk, 1.0},
      {"chunk cut short: refused", 50, 0, true, false, kResultFalse, 0.0},
      {"one byte short of the chunk: refused", 83, 0, true, false, kResultFalse, 0.0},
      {"empty stream: refused", 0, 0, true, false, kResultFalse, 0.0},
      {"end signalled by a failing read", 88, 0, true, true, kResultOk, 1.0},
      {"end signalled by a failing read, small reads", 88, 8, true, true, kResultOk, 1.0},
      {"end signalled by a failing read, stream cannot seek", 88, 0, false, true, kResultOk, 1.0},
      {"failing read before the state is whole", 50, 0, true, true, kResultFalse, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new instance for each case, created but not started, so values left by an earlier case
    // cannot pass for a restore.
    PluginInstance p;
    std::string error;
    ASSERT_TRUE(p.Create(*Module().Factory(), error)) << error;
    std::vector<unsigned char> bytes(full.begin(), full.begin() + static_cast<long>(c.bytes));
    auto stream = IPtr<MemoryStream>::Adopt(new MemoryStream(bytes));
    stream->SetReadLimit(c.readLimit);
    stream->SetSeekable(c.seekable);
    stream->SetFailReadsAtEnd(c.failAtEnd);
    EXPECT_EQ(p.Component()->setState(stream.get()), c.result);
    EXPECT_EQ(p.Controller()->getParamNormalized(kBypassId), c.bypass);
    if (c.result != kResultOk) {
      EXPECT_EQ(p.Controller()->getParamNormalized(2), 1.0) << "nothing applied: threshold at its default 0 dB";
    } else if (c.bytes >= 84) {
      EXPECT_NEAR(p.Controller()->getParamNormalized(2), 0.25, 1e-12) << "chunk applied";
    }
  }
  PluginInstance p;
  std::string error;
  ASSERT_TRUE(p.Create(*Module().Factory(), error)) << error;
  EXPECT_NE(p.Component()->setState(nullptr), kResultOk) << "null stream";
}

// A host may hand over a stream that holds other bytes before the plug-in's
// state and is positioned where that state starts: the bypass word is the
// one after the chunk, not the bytes at offset 84 of the whole stream.
TEST(Vst3State, StateThatStartsPartWayThroughTheHostsStream) {
  auto source = StartedInstance(2, kSample64, 256);
  ASSERT_TRUE(source);
  source->QueueChange(2, 0, 0.25);
  source->Flush();
  std::vector<unsigned char> state;
  ASSERT_TRUE(source->SaveState(state));
  ASSERT_EQ(state.size(), 88u);
  state[84] = 1;
  // 16 foreign bytes, the state, 8 zero bytes (filled in place: g++ 12 warns
  // wrongly about inserting into a freshly sized vector).
  std::vector<unsigned char> hostStream(16 + state.size() + 8, 0x00);
  // The state fills bytes 16 to 103, with its word at 100. A read at stream offset 84 would land
  // on state byte 68, inside a parameter, and one from the stream's end would find zeros and leave
  // bypass off.
  std::fill(hostStream.begin(), hostStream.begin() + 16, static_cast<unsigned char>(0xEE));
  std::copy(state.begin(), state.end(), hostStream.begin() + 16);

  for (const bool viaController : {false, true}) {
    SCOPED_TRACE(viaController ? "IEditController::setComponentState" : "IComponent::setState");
    PluginInstance p;
    std::string error;
    ASSERT_TRUE(p.Create(*Module().Factory(), error)) << error;
    auto stream = IPtr<MemoryStream>::Adopt(new MemoryStream(hostStream));
    ASSERT_EQ(stream->seek(16, IBStream::kIBSeekSet, nullptr), kResultOk);
    const tresult r = viaController ? p.Controller()->setComponentState(stream.get())
                                    : p.Component()->setState(stream.get());
    EXPECT_EQ(r, kResultOk);
    EXPECT_NEAR(p.Controller()->getParamNormalized(2), 0.25, 1e-12) << "chunk applied";
    EXPECT_EQ(p.Controller()->getParamNormalized(kBypassId), 1.0) << "the word after the chunk turns bypass on";
  }
}

// A stream whose reads report failure holds no state this object can trust:
// the restore reports failure and changes nothing, neither the parameters nor
// the remembered editor size nor the bypass, also when only the read of the
// bypass word fails, after the plug-in has read its chunk; a stream that
// merely ends early is a short state.
TEST(Vst3State, FailingReadsReportFailureAndChangeNothing) {
  std::vector<unsigned char> state(88, 0);
  const int32_t width = 734, height = 312;
  const float scale = 1.5f;
  std::memcpy(state.data(), &width, 4);
  std::memcpy(state.data() + 4, &height, 4);
  std::memcpy(state.data() + 8, &scale, 4);
  // Plain values in parameter order. The threshold at index 2 is -12 dB, not the 0 dB of a new
  // instance, so falling back to the initial values would show up as a change.
  const double defaults[9] = {2, 0, -12, 0, 100, 10, 2, 0, 1};
  std::memcpy(state.data() + 12, defaults, sizeof defaults);
  // -1: the chunk reads, and reads fail once the stream is positioned at the word.
  for (const bool viaController : {false, true}) {
    // 0 fails the first read; 40 lies inside the fourth double (bytes 36 to 43), so part of the
    // chunk has been read by then.
    for (const long long failFrom : {0LL, 40LL, -1LL}) {
      SCOPED_TRACE(std::string(viaController ? "setComponentState" : "setState") + ", reads fail from byte " +
                   std::to_string(failFrom));
      PluginInstance p;
      std::string error;
      ASSERT_TRUE(p.Create(*Module().Factory(), error)) << error;
      auto good = IPtr<MemoryStream>::Adopt(new MemoryStream(state));
      ASSERT_EQ(p.Component()->setState(good.get()), kResultOk);
      // No byte of the good state is 0x7F, so anything taken over from this stream shows in the
      // comparison of the saved bytes.
      auto failing = IPtr<MemoryStream>::Adopt(new MemoryStream(std::vector<unsigned char>(88, 0x7F)));
      failing->SetReadLimit(8);
      if (failFrom >= 0)
        failing->SetFailReadsFrom(failFrom);
      else
        failing->SetFailReadsAfterSeek(true);
      const tresult r = viaController ? p.Controller()->setComponentState(failing.get())
                                      : p.Component()->setState(failing.get());
      EXPECT_EQ(r, kResultFalse);
      std::vector<unsigned char> saved;
      ASSERT_TRUE(p.SaveState(saved));
      ASSERT_EQ(saved.size(), 88u);
      EXPECT_EQ(saved, state) << "editor size, parameters and bypass are those of the last good state";
      EXPECT_EQ(p.Controller()->getParamNormalized(kBypassId), 0.0);
    }
  }
}

TEST(Vst3State, ControllerCopyOfTheCurrentStateChangesNothing) {
  auto p = StartedInstance(2, kSample64, 256);
  ASSERT_TRUE(p);
  p->QueueChange(2, 0, 0.5);
  p->Flush();
  std::vector<unsigned char> s;
  ASSERT_TRUE(p->SaveState(s));
  auto same = IPtr<MemoryStream>::Adopt(new MemoryStream(s));
  EXPECT_EQ(p->Controller()->setComponentState(same.get()), kResultOk);
  EXPECT_NEAR(p->Controller()->getParamNormalized(2), 0.5, 1e-12);

  // A different state handed to the controller alone is applied in full.
  std::vector<unsigned char> other = s;
  const double threshold = -10.0;
  // Replaces just the threshold; the other bytes stay those of the current state.
  std::memcpy(other.data() + 12 + 2 * 8, &threshold, 8);
  auto diff = IPtr<MemoryStream>::Adopt(new MemoryStream(other));
  EXPECT_EQ(p->Controller()->setComponentState(diff.get()), kResultOk);
  EXPECT_NEAR(p->Controller()->normalizedParamToPlain(2, p->Controller()->getParamNormalized(2)), -10.0, 1e-9);
}

// Restores and saves 200 times while a second thread keeps processing blocks. Each restore must
// succeed; the audio itself is not compared.
TEST(Vst3State, RestoresWhileProcessingRunsOnAnotherThread) {
  auto p = StartedInstance(2, kSample32, 128);
  ASSERT_TRUE(p);
  std::vector<unsigned char> s;
  ASSERT_TRUE(p->SaveState(s));
  std::atomic<bool> stop{false};
  std::thread audio([&] {
    std::vector<float> l(128, 0.25f), r(128, -0.25f), ol(128), orr(128);
    float* in[2] = {l.data(), r.data()};
    float* out[2] = {ol.data(), orr.data()};
    while (!stop.load()) p->Process32(in, out, 128);
  });
  for (int i = 0; i < 200; ++i) {
    auto st = IPtr<MemoryStream>::Adopt(new MemoryStream(s));
    // A fatal assertion would return from the test with the thread still joinable, and its
    // destructor would end the program; the checks in this loop therefore do not stop the test.
    EXPECT_EQ(p->Component()->setState(st.get()), kResultOk);
    std::vector<unsigned char> saved;
    EXPECT_TRUE(p->SaveState(saved));
  }
  // The flag must be set before the join, or the audio loop would never end. The thread uses the
  // instance and the flag by reference, so it has to finish before they are destroyed.
  stop.store(true);
  audio.join();
}

}  // namespace
