// A small file system of its own for a test: a tmpfs of a given size (or
// mounted read-only) over an empty folder, for saves that meet a full disk
// or a read-only one. Mounting needs root; elsewhere Mounted() is false and
// the test says it skipped.
#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace tf::test {

class TTmpfsMount {
 public:
  TTmpfsMount(const std::filesystem::path& folder, std::size_t bytes, bool readOnly = false)
      : Folder_(folder) {
    std::filesystem::create_directories(folder);
    if (::geteuid() != 0) {
      Why_ = "mounting a tmpfs needs root";
      return;
    }
    const std::string options = "size=" + std::to_string(bytes);
    const unsigned long flags = readOnly ? MS_RDONLY : 0;
    if (::mount("tmpfs", folder.c_str(), "tmpfs", flags, options.c_str()) != 0) {
      Why_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
      return;
    }
    Mounted_ = true;
  }
  ~TTmpfsMount() {
    if (Mounted_) ::umount2(Folder_.c_str(), MNT_DETACH);
  }
  TTmpfsMount(const TTmpfsMount&) = delete;
  TTmpfsMount& operator=(const TTmpfsMount&) = delete;

  bool Mounted() const { return Mounted_; }
  const std::string& WhyNot() const { return Why_; }

  // Writes a file named `name` until the disk refuses more: the disk is full.
  void Fill(const std::string& name = "filler") const {
    std::ofstream out(Folder_ / name, std::ios::binary);
    const std::string block(4096, 'x');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) out.flush();
  }

 private:
  std::filesystem::path Folder_;
  bool Mounted_ = false;
  std::string Why_;
};

}  // namespace tf::test
