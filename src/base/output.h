// The output writer: every piece of listing text reaches the file here.
#ifndef QUARNEL_BASE_OUTPUT_H_
#define QUARNEL_BASE_OUTPUT_H_

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

// The listing's way to its file: a buffer that gathers the small pieces
// and hands them to the file in large writes, in call order. The first
// failed write stops the writing; its problem is kept for close().
class Output {
 public:
  // A buffer for an Output, to be had before its file is opened.
  static std::unique_ptr<char[]> make_buffer();
  // Takes over `file` and `buffer` (from make_buffer). Dropped without a
  // successful close(), the file is left as it was (see
  // platform::OutputFile).
  Output(std::unique_ptr<platform::OutputFile> file,
         std::unique_ptr<char[]> buffer);
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Appends `length` bytes after everything written before.
  void write(const char* bytes, size_t length);
  // Room for at most `length` (up to kLineRoom) bytes at the end of what
  // is pending, written directly and then committed up to `end`.
  char* reserve(size_t length) {
    ++reservations_;
    if (kCapacity - used_ < length) flush_pending();
    return pending_.get() + used_;
  }
  void commit_to(const char* end) {
    used_ = static_cast<size_t>(end - pending_.get());
  }
  // Writes out what is pending and finishes the file. False, with the
  // first failure's error code in `problem`, when a write or the finish
  // failed.
  bool close(platform::Problem* problem);
  // Writes out and finishes every one of `outputs`, or none (see
  // platform::finish_together). False, with the first failure's problem
  // and the index of its output in `failed`.
  static bool close_together(const std::vector<Output*>& outputs,
                             platform::Problem* problem, size_t* failed);
  // Leaves the file as it was, whatever was written.
  void abandon();
  // How many bytes were written so far.
  uint64_t written() const { return handed_ + used_; }
  // How many times room was reserved: about the lines written.
  size_t reservations() const { return reservations_; }
  // What finishing does to the file.
  platform::OutputFile::Target target() const { return file_->target(); }

 private:
  static constexpr size_t kCapacity = 1 << 16;

  void flush_pending();
  void hand_over(const char* bytes, size_t length);

  std::unique_ptr<platform::OutputFile> file_;
  platform::Problem problem_;
  bool failed_ = false;
  size_t used_ = 0;
  size_t reservations_ = 0;
  uint64_t handed_ = 0;  // to the file
  std::unique_ptr<char[]> pending_;
};

// An output that keeps what is written to it in `text`; finishing it
// changes no file.
std::unique_ptr<Output> text_output(std::string* text);

// The most one LineWriter may append.
constexpr size_t kLineRoom = 1024;

// A short constant text (at most 31 bytes) in a block of 32, so that it is
// copied with one fixed-size move: the listing's tables are made of them.
// A LineWriter line leaves room for that block beyond its last text.
struct FixedText {
  char bytes[32] = {};
  uint8_t length = 0;

  template <size_t N>
  constexpr FixedText(const char (&text)[N]) : length(N - 1) {  // NOLINT
    static_assert(N <= sizeof bytes, "at most 31 bytes");
    for (size_t i = 0; i + 1 < N; ++i) bytes[i] = text[i];
  }
  constexpr FixedText() = default;
  constexpr bool empty() const { return length == 0; }
  // Adds `count` bytes of `text`. REQUIRES: the result fits 31 bytes.
  FixedText& append(const char* text, size_t count) {
    assert(length + count < sizeof bytes);
    std::memcpy(bytes + length, text, count);
    length = static_cast<uint8_t>(length + count);
    return *this;
  }
  FixedText& append(const FixedText& text) {
    return append(text.bytes, text.length);
  }
};

// Typed appends for the listing's hot path: texts, hex numbers and tabs
// go straight into the output's buffer, with no format to interpret.
// Everything appended between construction and destruction (at most
// kLineRoom bytes) reaches the output in order, after what came before.
class LineWriter {
 public:
  explicit LineWriter(Output* output)
      : output_(output), start_(output->reserve(kLineRoom)), end_(start_) {}
  ~LineWriter() {
    assert(static_cast<size_t>(end_ - start_) <= kLineRoom);
    output_->commit_to(end_);
  }
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;

  // A literal of ours.
  template <size_t N>
  void text(const char (&text)[N]) {
    std::memcpy(end_, text, N - 1);
    end_ += N - 1;
  }
  void text(const FixedText& text) {
    std::memcpy(end_, text.bytes, sizeof text.bytes);
    end_ += text.length;
  }
  // `length` bytes of `text`, or as many as the line has room for (texts
  // from outside are bounded before they get here; this never writes past
  // the line).
  void chars(const char* text, size_t length) {
    size_t used = static_cast<size_t>(end_ - start_);
    size_t room = used < kTextRoom ? kTextRoom - used : 0;
    if (length > room) length = room;
    std::memcpy(end_, text, length);
    end_ += length;
  }
  // Exactly N bytes of `text`.
  template <size_t N>
  void bytes(const char* text) {
    std::memcpy(end_, text, N);
    end_ += N;
  }
  // `value` in upper-case hex, at least `width` (up to 8) digits, zeros in
  // front; a wider value is written whole.
  void hex(uint32_t value, unsigned width);

 private:
  // What chars() may fill: the line less the slack of one FixedText
  // block and the widest fixed tail of a line.
  static constexpr size_t kTextRoom = kLineRoom - 128;

  Output* output_;
  char* start_;
  char* end_;
};

inline void LineWriter::hex(uint32_t value, unsigned width) {
  // Two digits a step, from the last.
  static const char kPairs[] =
      "000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F"
      "202122232425262728292A2B2C2D2E2F303132333435363738393A3B3C3D3E3F"
      "404142434445464748494A4B4C4D4E4F505152535455565758595A5B5C5D5E5F"
      "606162636465666768696A6B6C6D6E6F707172737475767778797A7B7C7D7E7F"
      "808182838485868788898A8B8C8D8E8F909192939495969798999A9B9C9D9E9F"
      "A0A1A2A3A4A5A6A7A8A9AAABACADAEAFB0B1B2B3B4B5B6B7B8B9BABBBCBDBEBF"
      "C0C1C2C3C4C5C6C7C8C9CACBCCCDCECFD0D1D2D3D4D5D6D7D8D9DADBDCDDDEDF"
      "E0E1E2E3E4E5E6E7E8E9EAEBECEDEEEFF0F1F2F3F4F5F6F7F8F9FAFBFCFDFEFF";
  unsigned digits = value == 0 ? 1 : (35 - __builtin_clz(value)) / 4;
  if (digits < width) digits = width;
  // All eight digits, then the last `digits` of them: no branch on the
  // value, which random images make unpredictable.
  char all[16] = {};
  for (int pair = 3; pair >= 0; --pair, value >>= 8) {
    std::memcpy(all + 2 * pair, &kPairs[2 * (value & 0xFF)], 2);
  }
  std::memcpy(end_, all + 8 - digits, 8);
  end_ += digits;
}

// Formats one piece (a constant format of ours) and appends exactly its
// bytes, without terminator or line-end translation. For the rare texts
// that need a format; the hot path uses LineWriter. A null output writes
// nothing.
void emit(Output* output, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

#endif  // QUARNEL_BASE_OUTPUT_H_
