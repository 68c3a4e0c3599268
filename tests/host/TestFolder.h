#pragma once
// A temporary folder of this test process, made on first use and removed
// with everything the tests put in it when the process ends (a symbolic link
// in it is removed, never what it points to).

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace morvane::test {

inline const std::string& TestFolder() {
  struct Folder {
    std::string path;
    Folder() {
      std::string pattern = testing::TempDir() + "/morvane_host_XXXXXX";
      std::vector<char> buffer(pattern.begin(), pattern.end());
      buffer.push_back('\0');
      if (mkdtemp(buffer.data())) path = buffer.data();
    }
    ~Folder() {
      std::error_code ignored;
      if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
  };
  static const Folder folder;
  return folder.path;
}

}  // namespace morvane::test
