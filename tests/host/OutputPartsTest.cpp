// The host's file parts: the output file that replaces its target only when
// complete, the state file's header, and the level summary.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "LevelStats.h"
#include "OutputFile.h"
#include "StateFile.h"
#include "TestFolder.h"

using namespace morvane::host;

namespace {

// Each test that touches the disk makes its own subfolder below this one, so that EntriesIn counts
// the files of that test alone.
std::string Folder() { return morvane::test::TestFolder(); }

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string Contents(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held. The temporary stream is destroyed at the end of the statement,
// which flushes and closes it, so the text is on file when Put returns.
void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Counts the lines ls prints, one per name when its output is a pipe. -A includes names that start
// with a dot, so a hidden temporary file counts too, but leaves out "." and "..". The path goes to
// the shell unquoted and must hold no spaces.
size_t EntriesIn(const std::string& folder) {
  size_t n = 0;
  FILE* p = popen(("ls -A " + folder).c_str(), "r");
  for (int c = std::fgetc(p); c != EOF; c = std::fgetc(p)) n += c == '\n';
  pclose(p);
  return n;
}

TEST(OutputFile, ReplacesARegularFileOnlyOnCommitAndKeepsItsPermissions) {
  const std::string folder = Folder() + "/replace";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  const std::string path = folder + "/out.wav";
  Put(path, "old");
  // 0640 differs from the 0644 that a new file gets under the common umask of 022, so permissions
  // that were merely created afresh would be noticed.
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  std::string error;
  {
    // The block ends without a Commit, so the destructor has to clean up; the checks after the
    // block depend on it having run.
    OutputFile f;
    ASSERT_TRUE(f.Open(path, error)) << error;
    EXPECT_TRUE(f.Write("new contents", 12));
    EXPECT_EQ(Contents(path), "old") << "nothing replaced before the commit";
    EXPECT_EQ(EntriesIn(folder), 2u) << "the temporary file sits beside the target";
  }
  EXPECT_EQ(Contents(path), "old") << "an abandoned file leaves the target as it was";
  EXPECT_EQ(EntriesIn(folder), 1u) << "and removes its temporary file";

  OutputFile f;
  ASSERT_TRUE(f.Open(path, error)) << error;
  EXPECT_TRUE(f.Write("new contents", 12));
  // Going back and writing three bytes changes only those three: "new contents" becomes "NEW
  // contents" and keeps its length. A WAV writer relies on this to fill in its header at the end.
  EXPECT_EQ(f.Seek(0, SEEK_SET), 0);
  EXPECT_TRUE(f.Write("NEW", 3));
  ASSERT_TRUE(f.Commit(error)) << error;
  EXPECT_EQ(Contents(path), "NEW contents");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // The mask drops the file type and keeps the permission, set-ID and sticky bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u) << "the replaced file keeps its permissions";
  EXPECT_EQ(EntriesIn(folder), 1u);
}

TEST(OutputFile, WritesThroughASymbolicLinkAndKeepsTheLink) {
  const std::string folder = Folder() + "/link";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  Put(folder + "/real.state", "old");
  // The link's target is relative, so it has to be resolved from the folder of the link and not
  // from the working directory of the test.
  ASSERT_EQ(symlink("real.state", (folder + "/link.state").c_str()), 0);
  std::string error;
  ASSERT_TRUE(OutputFile::WriteAll(folder + "/link.state", "new", 3, error)) << error;
  EXPECT_EQ(Contents(folder + "/real.state"), "new");
  struct stat st {};
  // lstat describes the link itself; stat would follow it and report a regular file in any case.
  ASSERT_EQ(lstat((folder + "/link.state").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link is not replaced by a file";
}

TEST(OutputFile, RefusesWhatItCannotWriteSafely) {
  const std::string folder = Folder() + "/refused";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  ASSERT_EQ(symlink((folder + "/nowhere").c_str(), (folder + "/dangling.wav").c_str()), 0);
  // The messages are fragments that must occur somewhere in the error, so each refusal is known to
  // have happened for its own reason.
  const struct {
    const char* what;
    std::string path;
    const char* message;
  } cases[] = {
      {"a folder", folder, "it is a folder"},
      {"a dangling link", folder + "/dangling.wav", "symbolic link to a missing file"},
      {"a missing folder", folder + "/no/such/out.wav", "no temporary file in"},
      {"no name", "", "no file name"},
  };
  for (const auto& c : cases) {
    OutputFile f;
    std::string error;
    EXPECT_FALSE(f.Open(c.path, error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
  // The one entry is the dangling link, which ls lists although its target is missing.
  EXPECT_EQ(EntriesIn(folder), 1u) << "nothing created, the dangling link left alone";
}

TEST(StateFile, DecodesOnlyItsOwnHeaderWithTheRightLength) {
  const std::vector<unsigned char> state = {1, 2, 3, 4, 5};
  const std::vector<unsigned char> file = StateFile::Encode(state);
  // The header takes 12 bytes: the four letters, then the version 1 and the length 5, each as four
  // bytes with the lowest first. The state follows unchanged, which makes 17 bytes here.
  ASSERT_EQ(file, (std::vector<unsigned char>{'M', 'R', 'V', 'S', 1, 0, 0, 0, 5, 0, 0, 0, 1, 2, 3, 4, 5}));
  std::vector<unsigned char> back;
  std::string error;
  ASSERT_TRUE(StateFile::Decode(file, "f", back, error)) << error;
  EXPECT_EQ(back, state);

  // Returns a copy of the valid file with one byte changed, so each case has a single fault.
  // Offset 4 is the low byte of the version, offset 8 that of the length.
  auto with = [&](size_t at, unsigned char v) {
    std::vector<unsigned char> b = file;
    b[at] = v;
    return b;
  };
  std::vector<unsigned char> longer = file;
  longer.push_back(0);
  const std::string text = "Gain=25 is what I want\n";
  const struct {
    const char* what;
    std::vector<unsigned char> bytes;
    const char* message;
  } cases[] = {
      {"text", std::vector<unsigned char>(text.begin(), text.end()), "not a morvane-render state file"},
      {"header cut short", std::vector<unsigned char>(file.begin(), file.begin() + 11), "not a morvane-render state"},
      {"other magic word", with(0, 'X'), "not a morvane-render state file"},
      {"newer version", with(4, 2), "format version 2"},
      {"length too large", with(8, 6), "announces 6 bytes of state, but 5 follow"},
      {"length too small", with(8, 4), "announces 4 bytes of state, but 5 follow"},
      {"a byte more than announced", longer, "announces 5 bytes of state, but 6 follow"},
  };
  for (const auto& c : cases) {
    error.clear();
    EXPECT_FALSE(StateFile::Decode(c.bytes, "f.state", back, error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find("f.state"), std::string::npos) << c.what << ": names the file: " << error;
  }
  // The sizes run across the 12-byte header. From 12 bytes on there is a full header, and at
  // exactly 12 its length of 0 even matches what follows, so only the letters and version can give
  // it away.
  for (size_t n = 0; n <= 50; ++n)
    EXPECT_FALSE(StateFile::Decode(std::vector<unsigned char>(n, 0), "f", back, error)) << n << " zero bytes";
}

TEST(LevelStats, DescribesInfinityNanAndClippingAsTheyAre) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // For {0.5, -1.0} the mean square is (0.25 + 1) / 2 = 0.625, which is -2.0 dB. NaN samples are
  // counted but left out of the mean: {nan, 0.5, nan} gives -6.0 dB from its one number, and a
  // lone NaN reads like no signal at all.
  const struct {
    std::vector<double> samples;
    unsigned clipped;
    const char* text;
  } cases[] = {
      {{}, 0, "peak -inf dBFS, RMS -inf dBFS"},
      {{0.0, 0.0}, 0, "peak -inf dBFS, RMS -inf dBFS"},
      {{0.5, -1.0}, 0, "peak 0.0 dBFS, RMS -2.0 dBFS"},
      {{0.5, inf}, 0, "peak +inf dBFS, RMS +inf dBFS"},
      {{0.5, -inf}, 0, "peak +inf dBFS, RMS +inf dBFS"},
      {{nan, 0.5, nan}, 0, "peak -6.0 dBFS, RMS -6.0 dBFS, 2 NaN samples"},
      {{nan}, 0, "peak -inf dBFS, RMS -inf dBFS, 1 NaN sample"},
      {{1.0, 1.0}, 2, "peak 0.0 dBFS, RMS 0.0 dBFS, 2 samples clipped"},
      {{1.0, nan}, 1, "peak 0.0 dBFS, RMS 0.0 dBFS, 1 sample clipped, 1 NaN sample"},
  };
  for (const auto& c : cases) {
    LevelStats s;
    for (double v : c.samples) s.Add(v);
    // Clipping is reported by the caller and not derived from the values: a sample of 1.0 or -1.0
    // does not count as clipped by itself.
    for (unsigned k = 0; k < c.clipped; ++k) s.AddClipped();
    EXPECT_EQ(s.Describe(), c.text);
  }
}

}  // namespace
