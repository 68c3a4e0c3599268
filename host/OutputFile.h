#pragma once
// A file being written so that a failure never loses what was there before.
//
// A regular file (or a path that does not exist yet) is written to a
// temporary file in the same folder, which replaces the target by a rename
// only once every byte is written and the close reported no error. Anything
// else that can be opened for writing (a character device such as /dev/full,
// a FIFO) is written in place: it is never replaced or removed. Every write,
// seek and the close are checked; the first failure is kept and reported by
// Commit. An object that is destroyed without a successful Commit removes its
// temporary file and leaves the target as it was.

#include <cstddef>
#include <cstdint>
#include <string>

namespace morvane::host {

class OutputFile final {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  // False with a one-line reason (a folder, a block device, a dangling
  // symbolic link, no permission to create the temporary file).
  [[nodiscard]] bool Open(const std::string& path, std::string& error);
  // Writes all n bytes at the current position; false once anything failed.
  bool Write(const void* data, size_t n);
  // lseek semantics. On a target that cannot seek (a FIFO) a seek back into
  // what was written already is only noted: the writes that follow it, up to
  // the end of the stream so far, are left out (a stream cannot be
  // rewritten), and writing goes on at the end.
  int64_t Seek(int64_t offset, int whence);
  int64_t Tell() const { return mPosition; }
  int64_t Length() const { return mLength; }
  bool Seekable() const { return mSeekable; }
  // The first failure so far; empty while all went well.
  const std::string& Failure() const { return mFailure; }
  // Closes the file (and renames the temporary file into place). False with
  // the first failure of any write, seek, the flush or the close.
  [[nodiscard]] bool Commit(std::string& error);
  // Closes and removes the temporary file; the target is left as it was.
  void Abandon();

  // The whole of a small file (a state, a picture) through one OutputFile.
  [[nodiscard]] static bool WriteAll(const std::string& path, const void* data, size_t n, std::string& error);

 private:
  void Failed(const char* what, int err);

  std::string mPath;       // as given, for messages
  std::string mTarget;     // the file replaced by the rename (symbolic links resolved)
  std::string mTemporary;  // empty when the target is written in place
  int mFd = -1;
  bool mSeekable = true;
  int64_t mPosition = 0;
  int64_t mLength = 0;
  std::string mFailure;  // first failure, empty while all went well
};

}  // namespace morvane::host
