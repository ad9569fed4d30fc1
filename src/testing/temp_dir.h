// A private directory for a test's files, removed with its contents.
#ifndef QUARNEL_TESTING_TEMP_DIR_H_
#define QUARNEL_TESTING_TEMP_DIR_H_

#include <string>
#include <vector>

class TempDir {
 public:
  TempDir();
  ~TempDir();

  // The path of `name` inside the directory.
  std::string path(const std::string& name) const;
  void write(const std::string& name, const std::string& bytes) const;
  // The file's bytes, or "<missing>" when it cannot be read.
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;
  // The names of every file in the directory, sorted, hidden ones included.
  std::vector<std::string> names() const;

 private:
  std::string root_;
};

#endif  // QUARNEL_TESTING_TEMP_DIR_H_
