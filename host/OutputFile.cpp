/*
 * Open settles which file is meant and picks one of two routes: a temporary file beside the
 * target, or a device or FIFO opened directly. An empty mTemporary marks the second route for the
 * later steps. Write and Seek work on the open descriptor and keep the first error, after which
 * Write refuses further data. Commit flushes, closes and renames, in that order, and Abandon
 * clears up after a failure, on destruction and before a reopening.
 */
#include "OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace morvane::host {

namespace {

std::string Reason(int err) { return std::strerror(err); }

// The permissions a newly created file gets: 0666 less the umask.
mode_t NewFileMode() {
  // The mask can be read only by setting it, so the old value goes straight back. A mask of 022
  // gives mode 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

OutputFile::~OutputFile() { Abandon(); }

void OutputFile::Failed(const char* what, int err) {
  if (mFailure.empty()) mFailure = std::string("cannot ") + what + " " + mPath + ": " + Reason(err);
}

bool OutputFile::Open(const std::string& path, std::string& error) {
  Abandon();
  mPath = path;
  mTarget = path;
  mFailure.clear();
  mPosition = mLength = 0;
  mSeekable = true;
  if (path.empty()) {
    error = "no file name given";
    return false;
  }
  mode_t mode = NewFileMode();
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) {
      // The link stays; the file it points to is the one replaced.
      char* real = realpath(path.c_str(), nullptr);
      if (!real) {
        error = "cannot write " + path + ": it is a symbolic link to a missing file";
        return false;
      }
      mTarget = real;
      std::free(real);
      // lstat described the link itself; the type checks and the mode below need the file it
      // points to.
      if (stat(mTarget.c_str(), &st) != 0) {
        error = "cannot write " + path + ": " + Reason(errno);
        return false;
      }
    }
    if (S_ISDIR(st.st_mode)) {
      error = "cannot write " + path + ": it is a folder";
      return false;
    }
    if (S_ISBLK(st.st_mode)) {
      error = "will not write " + path + ": it is a block device";
      return false;
    }
    if (!S_ISREG(st.st_mode)) {
      // A device or FIFO: written where it is, never replaced.
      mFd = open(mTarget.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
      if (mFd < 0) {
        error = "cannot write " + path + ": " + Reason(errno);
        return false;
      }
      // A descriptor that refuses this seek to its own position is a stream, and Write and Seek
      // then keep count of the position themselves.
      mSeekable = lseek(mFd, 0, SEEK_CUR) >= 0;
      return true;
    }
    // The replacement takes over the permission bits of the existing file.
    mode = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    error = "cannot write " + path + ": " + Reason(errno);
    return false;
  }

  const size_t slash = mTarget.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : mTarget.substr(0, slash);
  const std::string name = slash == std::string::npos ? mTarget : mTarget.substr(slash + 1);
  // The temporary file shares the target's folder because rename cannot cross file systems. For
  // out/a.wav the pattern is out/.a.wav.XXXXXX, and mkostemp overwrites the X's in the buffer with
  // the name it chose.
  std::string pattern = folder + (folder == "/" ? "" : "/") + "." + name + ".XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  mFd = mkostemp(buffer.data(), O_CLOEXEC);
  if (mFd < 0) {
    error = "cannot write " + path + ": no temporary file in " + folder + ": " + Reason(errno);
    return false;
  }
  mTemporary = buffer.data();
  // Open still succeeds here; the stored failure makes Write refuse and Commit report it.
  if (fchmod(mFd, mode) != 0) Failed("set the permissions of", errno);
  return true;
}

bool OutputFile::Write(const void* data, size_t n) {
  if (mFd < 0 || !mFailure.empty()) return false;
  const char* p = static_cast<const char*>(data);
  size_t left = n;
  if (!mSeekable && mPosition < mLength) {
    // What lies before the end has gone down the stream already: a rewrite
    // of it (a header completed at the end) is left out.
    const size_t past = static_cast<size_t>(std::min<int64_t>(mLength - mPosition, static_cast<int64_t>(n)));
    p += past;
    left -= past;
  }
  while (left > 0) {
    const ssize_t w = write(mFd, p, left);
    if (w < 0) {
      if (errno == EINTR) continue;
      Failed("write", errno);
      return false;
    }
    if (w == 0) {
      Failed("write", ENOSPC);
      return false;
    }
    // write may take fewer bytes than asked for, so the loop goes on with the rest.
    p += w;
    left -= static_cast<size_t>(w);
  }
  mPosition += static_cast<int64_t>(n);
  mLength = std::max(mLength, mPosition);
  return true;
}

int64_t OutputFile::Seek(int64_t offset, int whence) {
  if (mFd < 0) return -1;
  if (!mSeekable) {
    const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? mPosition : mLength;
    if (base + offset < 0 || base + offset > mLength) return -1;
    mPosition = base + offset;
    return mPosition;
  }
  const off_t r = lseek(mFd, static_cast<off_t>(offset), whence);
  if (r < 0) {
    Failed("seek in", errno);
    return -1;
  }
  mPosition = static_cast<int64_t>(r);
  return mPosition;
}

bool OutputFile::Commit(std::string& error) {
  if (mFd < 0) {
    error = "cannot write " + mPath + ": it is not open";
    return false;
  }
  // The data must reach the disk before the rename, or a crash could leave an incomplete file
  // under the target's name.
  if (!mTemporary.empty() && mFailure.empty() && fsync(mFd) != 0) Failed("write", errno);
  if (close(mFd) != 0) Failed("close", errno);
  // Cleared even when close failed, so that Abandon does not close the same number again.
  mFd = -1;
  if (mFailure.empty() && !mTemporary.empty() && rename(mTemporary.c_str(), mTarget.c_str()) != 0)
    Failed("replace", errno);
  if (!mFailure.empty()) {
    Abandon();
    error = mFailure;
    return false;
  }
  // The temporary name is gone after the rename; forgetting it keeps the destructor from unlinking
  // that path.
  mTemporary.clear();
  return true;
}

void OutputFile::Abandon() {
  if (mFd >= 0) {
    close(mFd);
    mFd = -1;
  }
  if (!mTemporary.empty()) {
    unlink(mTemporary.c_str());
    mTemporary.clear();
  }
}

bool OutputFile::WriteAll(const std::string& path, const void* data, size_t n, std::string& error) {
  OutputFile file;
  if (!file.Open(path, error)) return false;
  // The result can be ignored because Commit returns the stored failure.
  file.Write(data, n);
  return file.Commit(error);
}

}  // namespace morvane::host
