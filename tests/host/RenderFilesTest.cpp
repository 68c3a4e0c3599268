// morvane-render and the files around it: outputs written completely or not
// at all, inputs never overwritten, existing files replaced only when asked,
// damaged audio refused, state files recognised.

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "AudioFile.h"
#include "RenderTestSupport.h"
#include "StateFile.h"

using morvane::host::AudioData;
using morvane::host::AudioFile;
using morvane::host::StateFile;
using namespace morvane::test;

namespace {

// Stands for a file the user already had. It is no valid audio or state, so a comparison of the
// bytes shows at once whether anything was written over it.
const std::vector<unsigned char> kEarlier = {'e', 'a', 'r', 'l', 'i', 'e', 'r'};

// Names in a folder other than those given: what a failed write left behind.
std::vector<std::string> Leftovers(const std::string& folder, const std::vector<std::string>& expected) {
  std::vector<std::string> extra;
  DIR* d = opendir(folder.c_str());
  // A folder that cannot be opened must not look like a clean one, so it is reported as an entry
  // that no caller expects.
  if (!d) return {"<no folder>"};
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    bool known = false;
    // Expected names that are absent are not reported; only surplus ones count.
    for (const std::string& x : expected) known = known || x == name;
    if (!known) extra.push_back(name);
  }
  closedir(d);
  return extra;
}

// The result of mkdir is ignored, so a folder that already exists is simply used.
std::string MakeFolder(const std::string& name) {
  const std::string path = Tmp(name);
  mkdir(path.c_str(), 0755);
  return path;
}

// Follows symbolic links and gives false when the path is missing. The tests use it to see that a
// device was not replaced by a regular file.
bool IsCharacterDevice(const char* path) {
  struct stat st {};
  return stat(path, &st) == 0 && S_ISCHR(st.st_mode);
}

// A file size limit stands in for a full disk: writes past it fail (EFBIG)
// instead of raising SIGXFSZ, which the shell ignores before the exec.
std::string WithFileSizeLimitKiB(int kib, const std::string& command) {
  // A POSIX shell counts this limit in blocks of 512 bytes, hence the factor of 2: 64 KiB become
  // 128 blocks, and 0 forbids writing even one byte to a file.
  return "trap '' XFSZ; ulimit -f " + std::to_string(kib * 2) + "; exec " + command;
}

TEST(RenderOutput, AFailedWriteLeavesTheEarlierFileAndExitsNonZero) {
  const std::string folder = MakeFolder("failed-writes");
  // Written before any limit applies. Its 48000 frames need more than 64 KiB in WAV even with a
  // single 16-bit channel, which would be 96000 bytes, so the limited render must fail partway.
  const std::string input = WriteSine(folder + "/in.wav", 48000);
  const std::string highRate = folder + "/high-rate.wav";
  {
    AudioData d;
    d.sampleRate = 700000.0;  // above FLAC's largest rate, fine for WAV
    d.channels.assign(2, std::vector<double>(1000, 0.1));
    std::string error;
    ASSERT_TRUE(AudioFile::Write(highRate, d, false, error)) << error;
  }
  // The target must be the file that the command writes to, since it is filled before the run and
  // compared after it.
  const struct {
    const char* what;
    std::string target;
    std::string command;
    const char* message;
  } cases[] = {
      {"disk full while writing the audio", folder + "/out.wav",
       WithFileSizeLimitKiB(64, RenderCommand("--force " + input + " " + folder + "/out.wav")), "File too large"},
      {"FLAC at a rate FLAC cannot hold", folder + "/out.flac",
       RenderCommand("--force " + highRate + " " + folder + "/out.flac"), "sample rate"},
      {"disk full while saving the state", folder + "/saved.state",
       WithFileSizeLimitKiB(0, RenderCommand("--force --save-state " + folder + "/saved.state")), "File too large"},
  };
  for (const auto& c : cases) {
    // Puts the old contents in place before each run, so --force is needed in the commands to get
    // past the check for existing files and reach the failure that is meant.
    WriteBytes(c.target, kEarlier);
    const Result r = RunShell(c.command);
    EXPECT_NE(r.exitCode, 0) << c.what << ": " << r.out;
    EXPECT_LT(r.exitCode, 128) << c.what << ": no crash: " << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.what << ": " << r.out;
    EXPECT_EQ(r.out.find("speed:"), std::string::npos) << c.what << ": no summary of a failed render";
    EXPECT_EQ(ReadBytes(c.target), kEarlier) << c.what << ": the earlier file is untouched";
    // The list names the targets of all cases, though the later ones do not exist yet during the
    // first run; Leftovers does not mind missing names.
    EXPECT_EQ(Leftovers(folder, {"in.wav", "high-rate.wav", "out.wav", "out.flac", "saved.state"}),
              std::vector<std::string>{})
        << c.what << ": no temporary file left behind";
  }
}

TEST(RenderOutput, ADeviceIsWrittenInPlaceWithEveryWriteChecked) {
  const std::string folder = MakeFolder("devices");
  const std::string fullWav = folder + "/full.wav";
  // The link gives the device a name that ends in .wav, from which the output format can be told.
  // Every write to /dev/full fails with "no space left", while opening it works.
  ASSERT_EQ(symlink("/dev/full", fullWav.c_str()), 0);
  const struct {
    const char* what;
    std::string args;
  } cases[] = {
      {"audio onto /dev/full", "--quiet " + fullWav},
      {"state onto /dev/full", "--quiet --save-state /dev/full"},
  };
  for (const auto& c : cases) {
    const Result r = RunRender(c.args);
    // Code 1 stands for a failure during the work; refused arguments end with 2 in the tests
    // below. The device exists already, yet no --force is needed.
    EXPECT_EQ(r.exitCode, 1) << c.what << ": " << r.out;
    EXPECT_NE(r.out.find("No space left on device"), std::string::npos) << c.what << ": " << r.out;
    EXPECT_TRUE(IsCharacterDevice("/dev/full")) << c.what << ": /dev/full is still the device";
    struct stat st {};
    // lstat looks at the link itself, so a regular file put in its place would be noticed.
    EXPECT_TRUE(lstat(fullWav.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) << c.what << ": the link is still a link";
  }
  // The counterpart to /dev/full: devices are not refused as such, only their write errors are
  // reported.
  const Result toNull = RunRender("--quiet --save-state /dev/null");
  EXPECT_EQ(toNull.exitCode, 0) << "a device that takes the bytes: " << toNull.out;
  EXPECT_TRUE(IsCharacterDevice("/dev/null"));
}

TEST(RenderOutput, AFifoIsStreamedIntoAsFlacAndNeverReplaced) {
  const std::string folder = MakeFolder("fifos");
  const std::string input = WriteSine(folder + "/in.wav", 24000);
  for (const char* name : {"stream.flac", "stream.wav"}) {
    const std::string fifo = folder + "/" + name;
    const std::string captured = folder + "/captured-" + name;
    // Opening a FIFO for writing waits until someone opens it for reading, so cat is started in
    // the background before the render. The exit status is saved before the wait, which would
    // otherwise replace it, and the wait makes sure that the captured file is complete before it
    // is loaded.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // The reader gives up after a while should the render never open the FIFO.
    const Result r = RunShell("timeout 60 cat " + fifo + " > " + captured + " & " +
                              RenderCommand("--quiet " + input + " " + fifo) + "; status=$?; wait; exit $status");
    struct stat st {};
    EXPECT_TRUE(lstat(fifo.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) << name << ": still the FIFO";
    if (std::string(name) == "stream.flac") {
      ASSERT_EQ(r.exitCode, 0) << r.out;
      // A FIFO cannot be rewound to correct the header once the length is known, so reading the
      // capture back depends on the frames themselves being complete.
      EXPECT_EQ(Load(captured).Frames(), 24000u) << "the whole render came through the FIFO";
    } else {
      EXPECT_EQ(r.exitCode, 1) << r.out;
      EXPECT_NE(r.out.find("cannot seek"), std::string::npos) << "WAV needs to seek back to its header: " << r.out;
    }
  }
}

TEST(RenderOutput, TheInputIsNeverTheOutput) {
  const std::string folder = MakeFolder("same-file");
  const std::string input = WriteSine(folder + "/song.wav", 4800);
  const std::vector<unsigned char> original = ReadBytes(input);
  ASSERT_EQ(link(input.c_str(), (folder + "/hard.wav").c_str()), 0);
  ASSERT_EQ(symlink(input.c_str(), (folder + "/soft.wav").c_str()), 0);
  // The first four rows reach the input through the audio output by different names for one file,
  // so comparing path texts would miss most of them. In the last two the audio output is a new
  // file, and it is the state or the picture that would hit the input.
  const struct {
    const char* what;
    std::string args;
  } cases[] = {
      {"the same path", input + " " + input},
      {"another spelling of the path", input + " " + folder + "/../same-file/./song.wav"},
      {"a hard link", input + " " + folder + "/hard.wav"},
      {"a symbolic link", input + " " + folder + "/soft.wav"},
      {"the state file", "--save-state " + input + " " + input + " " + folder + "/out.wav"},
      {"the editor picture", "--editor-png " + input + " " + input + " " + folder + "/out.wav"},
  };
  for (const auto& c : cases) {
    // --force is given so that the refusal cannot come from the check for existing files; it has
    // to hold even when replacing is allowed.
    const Result r = RunRender("--force " + c.args);
    EXPECT_EQ(r.exitCode, 2) << c.what << ": " << r.out;
    EXPECT_NE(r.out.find("same file"), std::string::npos) << c.what << ": " << r.out;
    EXPECT_EQ(ReadBytes(input), original) << c.what << ": the input is untouched";
    // The refusal comes before any work, so the harmless output of the last two cases must not
    // appear either.
    EXPECT_EQ(access((folder + "/out.wav").c_str(), F_OK), -1) << c.what << ": nothing rendered";
  }
}

TEST(RenderOutput, AnExistingFileIsReplacedOnlyWithForce) {
  const std::string folder = MakeFolder("existing");
  const std::string song = WriteSine(folder + "/song.wav", 4800);
  const std::vector<unsigned char> original = ReadBytes(song);

  // One file name means the demo's output, but someone who names an existing song probably wants
  // it processed. The refusal therefore has to explain both ways on.
  Result r = RunRender(song);
  EXPECT_EQ(r.exitCode, 2) << "a single existing file is not the demo's output: " << r.out;
  EXPECT_NE(r.out.find(song + " OUTPUT"), std::string::npos) << "says how to render it: " << r.out;
  EXPECT_NE(r.out.find("--force"), std::string::npos) << "says how to write the demo: " << r.out;
  EXPECT_EQ(ReadBytes(song), original);

  const std::string out = folder + "/out.wav";
  WriteBytes(out, kEarlier);
  // With two names the input is only read, and it is the second file that needs the permission to
  // be replaced.
  r = RunRender(song + " " + out);
  EXPECT_EQ(r.exitCode, 2) << r.out;
  EXPECT_NE(r.out.find("--force"), std::string::npos) << r.out;
  EXPECT_EQ(ReadBytes(out), kEarlier) << "an existing output is kept without --force";

  r = RunRender("--quiet --force " + song + " " + out);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // The 4800 frames are those of the song, which tells this render from the 384000 frames of the
  // demo.
  EXPECT_EQ(Load(out).Frames(), 4800u) << "--force replaces it";
  // Has to stay the last step, because it overwrites the song that the earlier steps use as input
  // and compare.
  r = RunRender("--quiet --force " + song);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(Load(song).Frames(), 8u * 48000u) << "--force writes the demo over a single existing file";
}

// Damaged audio: each case must fail, naming the file, and write nothing.
TEST(RenderInput, DamagedAudioIsAnErrorNotAShorterRender) {
  const std::string folder = MakeFolder("damaged");
  const std::string flac = WriteSine(folder + "/good.flac", 48000, false);
  const std::string wav = WriteSine(folder + "/good.wav", 48000, false);
  const std::vector<unsigned char> flacBytes = ReadBytes(flac);
  const std::vector<unsigned char> wavBytes = ReadBytes(wav);
  std::vector<unsigned char> flipped = flacBytes;
  // Inverts 64 bytes starting at a third of the file. The length and the start of the file stay
  // intact, so the damage can be found only while decoding the audio.
  for (size_t i = flipped.size() / 3; i < flipped.size() / 3 + 64; ++i) flipped[i] ^= 0xFF;
  const struct {
    const char* what;
    std::string name;
    std::vector<unsigned char> bytes;
  } cases[] = {
      {"FLAC cut to a third", "cut.flac",
       std::vector<unsigned char>(flacBytes.begin(), flacBytes.begin() + static_cast<long>(flacBytes.size() / 3))},
      {"FLAC with flipped bytes", "flipped.flac", flipped},
      {"WAV cut to a third", "cut.wav",
       std::vector<unsigned char>(wavBytes.begin(), wavBytes.begin() + static_cast<long>(wavBytes.size() / 3))},
  };
  for (const auto& c : cases) {
    const std::string path = folder + "/" + c.name;
    WriteBytes(path, c.bytes);
    const Result r = RunRender("--quiet " + path + " " + folder + "/out.wav");
    // The arguments are fine and the fault lies in the data, hence 1 and not 2.
    EXPECT_EQ(r.exitCode, 1) << c.what << ": " << r.out;
    EXPECT_NE(r.out.find(path), std::string::npos) << c.what << ": the message names the file: " << r.out;
    // Decoding may fail after many good blocks, so this also shows that a partly rendered output
    // is not left in place.
    EXPECT_EQ(access((folder + "/out.wav").c_str(), F_OK), -1) << c.what << ": no output written";
  }
}

TEST(RenderState, OnlyStateFilesWithTheirHeaderAreLoaded) {
  const std::string folder = MakeFolder("states");
  const std::string good = folder + "/good.state";
  ASSERT_EQ(RunRender("--quiet --set Gain=3 --save-state " + good).exitCode, 0);
  const std::vector<unsigned char> saved = ReadBytes(good);
  // 12 bytes of header and 88 of state. Checked before the cuts below, which rely on these sizes.
  ASSERT_EQ(saved.size(), 100u);
  EXPECT_EQ(std::string(saved.begin(), saved.begin() + 4), "MRVS");
  // The header still announces 88 bytes, but only 87 follow.
  std::vector<unsigned char> cut(saved.begin(), saved.end() - 1);
  std::vector<unsigned char> text;
  for (char ch : std::string("threshold is -20 and the gain is 6, please\n"))
    text.push_back(static_cast<unsigned char>(ch));
  std::vector<unsigned char> bare(saved.begin() + 12, saved.end());  // a chunk without the header
  const struct {
    const char* what;
    std::vector<unsigned char> bytes;
  } cases[] = {{"a text file", text}, {"an empty file", {}}, {"the chunk without its header", bare},
               {"a state one byte short", cut}};
  for (const auto& c : cases) {
    WriteBytes(folder + "/bad.state", c.bytes);
    // Loading and saving in one run shows that a failed load stops the program before it saves,
    // rather than letting it write out the default settings.
    const Result r = RunRender("--quiet --load-state " + folder + "/bad.state --save-state " + folder + "/after.state");
    EXPECT_EQ(r.exitCode, 1) << c.what << ": " << r.out;
    EXPECT_NE(r.out.find(folder + "/bad.state"), std::string::npos) << c.what << ": " << r.out;
    EXPECT_EQ(access((folder + "/after.state").c_str(), F_OK), -1) << c.what << ": nothing saved";
  }
  const Result r = RunRender("--quiet --load-state " + good + " --save-state " + folder + "/after.state");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // Compares every byte, header included. after.state is new at this point because none of the
  // failed loads wrote it, so the run needs no --force.
  EXPECT_EQ(ReadBytes(folder + "/after.state"), saved) << "a saved state loads and saves back the same";
}

}  // namespace
