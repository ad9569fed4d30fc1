/*
 * Turns a listing's text into one self-contained HTML page. PageWriter::write first scans every
 * line for the names the listing defines, the labels whose comments count more references ("and N
 * more"), and the registers among those names. It then writes the map, whose links fill targets_;
 * then the listing, which reads targets_ to place line anchors and fills referrers_ with every use
 * of a counted label; then the legend and the reference lists built from those. Each section reads
 * sets that the ones before it filled, so this order is required. The text is split once into
 * lines and joined again with "\n", so its bytes come out as they went in.
 */
#include "page/page.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "page/rom_map.h"

namespace {

// Lines of the listing in one <pre> each: the browser lays out only those
// it shows (content-visibility), so a long listing scrolls at once.
const size_t kLinesPerBlock = 2000;
// Each strip is this many pixels wide whatever its segment's size; write_strip sizes its grains so
// that a strip holds at most this many of them.
const uint32_t kStripWidth = 1024;  // pixels
const uint32_t kStripHeight = 20;

const char kStyle[] =
    "body{font-family:sans-serif;margin:1em 2em;color:#222;background:#fff}"
    "h1{font-size:1.4em}h2{font-size:1.05em;margin:1.2em 0 .3em}"
    "a{color:#0645ad;text-decoration:none}a:hover{text-decoration:underline}"
    "#page-listing pre{font-family:monospace;tab-size:8;margin:0;"
    "content-visibility:auto;contain-intrinsic-size:auto 32000px}"
    ":target{background:#ffe27a}"
    "svg{display:block;border:1px solid #999}"
    ".k-executed{fill:#1f5bb8;background:#1f5bb8}"
    ".k-code{fill:#86b3ee;background:#86b3ee}"
    ".k-read{fill:#c97200;background:#c97200}"
    ".k-data{fill:#f2c37c;background:#f2c37c}"
    ".k-text{fill:#5aa845;background:#5aa845}"
    ".k-fill{fill:#b8b8b8;background:#b8b8b8}"
    ".k-unknown{fill:#d9534f;background:#d9534f}"
    ".k-hinted{fill:#8e44ad;background:#8e44ad}"
    ".swatch{display:inline-block;width:.9em;height:.9em;margin:0 .3em 0 "
    "1em;vertical-align:middle}"
    ".totals{font-size:.9em;color:#444}"
    "dl{display:grid;grid-template-columns:max-content auto;gap:.1em 1em}"
    "dt{font-family:monospace}dd{margin:0}";

// A name starts with a letter or '_' and goes on with letters, digits and '_'. Because no name
// holds '-', ids made with a prefix and '-' ("line-", "reg-", "refs-", "page-") never equal a
// label's id.
bool name_start(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool name_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
// A character before a word that makes it no name: part of a number, a
// directive ("!byte", ".w") or a size ("@w").
bool binds_next(char c) {
  // In "$SUB8000" the '$' binds, so SUB8000 is no name there. In "#<DATA8010" the '<' does not
  // bind, so DATA8010 is one.
  return name_char(c) || c == '$' || c == '%' || c == '.' || c == '!' ||
         c == '@';
}

// Appends `length` characters to `out`, with '&', '<', '>' and '"' as entities and CR as a
// character reference; every other character goes as it is.
void escape(std::string* out, const char* text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    switch (text[i]) {
      case '&':
        *out += "&amp;";
        break;
      case '<':
        *out += "&lt;";
        break;
      case '>':
        *out += "&gt;";
        break;
      case '"':
        *out += "&quot;";
        break;
      case '\r':
        *out += "&#13;";  // a reference: the parser keeps it, unlike CR LF
        break;
      default:
        *out += text[i];
    }
  }
}

std::string escaped(const std::string& text) {
  std::string out;
  escape(&out, text.data(), text.size());
  return out;
}

// Upper-case hex, zero-padded to at least `digits` places: hex(0x8010, 4) is "8010" and hex(0x1C,
// 4) is "001C". Sixteen bytes hold any 32-bit value.
std::string hex(uint32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

// The listing's lines: [begin, end) without the "\n" that ends each but
// the last.
struct Line {
  size_t begin, end;
};

// The last line is whatever follows the final '\n', and it is empty when the text ends with one.
// So "A\nB\n" gives [0,1), [2,3) and [4,4), and joining these with "\n" rebuilds the text. A '\r'
// stays inside its line.
std::vector<Line> lines_of(const std::string& text) {
  std::vector<Line> lines;
  size_t begin = 0;
  for (size_t at = text.find('\n'); at != std::string::npos;
       at = text.find('\n', begin)) {
    lines.push_back(Line{begin, at});
    begin = at + 1;
  }
  lines.push_back(Line{begin, text.size()});
  return lines;
}

// The name a line defines at its start ("SUB8000:", "PPUCTRL = $2000"),
// or empty.
std::string defined_at(const std::string& text, const Line& line) {
  size_t at = line.begin;
  // A name counts only when it starts at the line's first character and ':' or " = " follows it
  // directly. An indented name, or one followed by anything else, defines nothing.
  if (at >= line.end || !name_start(text[at])) return "";
  while (at < line.end && name_char(text[at])) ++at;
  bool label = at < line.end && text[at] == ':';
  bool equate = text.compare(at, 3, " = ") == 0;
  return label || equate ? text.substr(line.begin, at - line.begin) : "";
}

// Generated labels of a branch, a jump or data: inside a routine, not one.
bool names_a_routine(const std::string& name) {
  // "BRANCHC030" and "DATA8010" are labels inside a routine and give false. "SUBC031" gives true,
  // and so does "DATAX", where no hex digit follows the prefix.
  for (const char* kind : {"BRANCH", "JUMP", "DATA"}) {
    size_t length = std::char_traits<char>::length(kind);
    if (name.compare(0, length, kind) == 0 && name.size() > length &&
        std::isxdigit(static_cast<unsigned char>(name[length]))) {
      return false;
    }
  }
  return true;
}

// "and 18 more" at `at`: the length of "18 more" after "and ", else 0.
size_t more_at(const std::string& text, size_t at, size_t end) {
  // For "and 18 more" the digits run from at + 4 to at + 6, and the result is 6 + 5 - 4 = 7, the
  // length of "18 more". Without digits, or without " more" after them, it returns 0.
  if (text.compare(at, 4, "and ") != 0) return 0;
  size_t digits = at + 4;
  while (digits < end && std::isdigit(static_cast<unsigned char>(text[digits]))) {
    ++digits;
  }
  if (digits == at + 4 || text.compare(digits, 5, " more") != 0) return 0;
  return digits + 5 - (at + 4);
}

class PageWriter {
 public:
  // text_ refers into the page's listing, which must outlive the writer. lines_ is built from
  // text_ in this initializer, which works only because text_ is declared before lines_.
  PageWriter(Output* output, const Page& page)
      : output_(output), page_(page), text_(*page.listing),
        lines_(lines_of(text_)) {}

  void write() {
    // This must come first: the map, the listing and the legend all look names up in the sets it
    // fills.
    find_names();
    put("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width\">\n<title>");
    put(escaped(page_.title) + ": listing</title>\n<style>");
    put(kStyle);
    put("</style>\n</head>\n<body>\n<h1>" + escaped(page_.title) + "</h1>\n");
    // The map goes before the listing because it adds to targets_ the lines that need anchors. The
    // references go after the listing because the listing fills referrers_.
    write_map();
    write_listing();
    write_registers();
    write_references();
    put("</body>\n</html>\n");
  }

 private:
  void put(const std::string& text) { output_->write(text.data(), text.size()); }

  // The names the listing defines, and the labels whose references it
  // counts ("and 18 more"), which the page lists in full.
  void find_names() {
    // last holds the most recent label at or above the line, so a later line that continues a
    // label's comment still counts for that label.
    std::string last;
    for (const Line& line : lines_) {
      std::string name = defined_at(text_, line);
      if (!name.empty()) {
        defined_.insert(name);
        last = name;
      }
      const char kMore[] = " more";
      // Any line holding " more" marks the last label as counted: "SUBC000:\tRTS\t\t; from
      // SUBC010, SUBC020 and 1 more" adds SUBC000. write_line later matches only the exact "and N
      // more" form.
      auto end = text_.begin() + static_cast<std::ptrdiff_t>(line.end);
      bool counts =
          std::search(text_.begin() + static_cast<std::ptrdiff_t>(line.begin),
                      end, kMore, kMore + 5) != end;
      if (counts && !last.empty()) counted_.insert(last);
    }
    // A register enters the legend only when the listing defines its name, as in "PPUCTRL =
    // $2000".
    for (const RegisterNote& note : page_.registers) {
      if (defined_.count(note.name)) legend_.insert(note.name);
    }
  }

  // The line where the listing's text at `offset` stands.
  size_t line_at(uint64_t offset) const {
    auto after = std::upper_bound(
        lines_.begin(), lines_.end(), offset,
        [](uint64_t at, const Line& line) { return at < line.begin; });
    return static_cast<size_t>(after - lines_.begin()) - 1;
  }

  // The kinds the legend and the totals show: "hinted" only with hints.
  int shown_kinds() const {
    // Hinted is the last kind, so its index is the count of all the kinds before it.
    return page_.hinted ? kByteKinds : static_cast<int>(ByteKind::Hinted);
  }

  void write_map() {
    if (page_.parts.empty()) return;
    put("<section id=\"page-map\">\n<h2>Map</h2>\n<p>");
    for (int kind = 0; kind < shown_kinds(); ++kind) {
      std::string name = kind_name(static_cast<ByteKind>(kind));
      put("<span class=\"swatch k-" + name + "\"></span>" + name);
    }
    put("</p>\n");
    for (const MappedPart& part : page_.parts) write_strip(part);
    put("</section>\n");
  }

  void write_strip(const MappedPart& part) {
    const Analysis& analysis = *part.analysis;
    const uint32_t span = analysis.span();
    // An empty segment draws nothing, which also keeps the grain and the scale below from dividing
    // by zero.
    if (span == 0) return;
    // The grain is the span over the strip's width, rounded up. A 16384-byte bank takes grains of
    // 16 bytes, so there are at most 1024 of them.
    RomMap map = map_bytes(analysis, part.bytes, part.seen, part.hinted,
                           (span + kStripWidth - 1) / kStripWidth);
    put("<h2>" + escaped(part.title) + "</h2>\n<p class=\"totals\">");
    for (int kind = 0; kind < shown_kinds(); ++kind) {
      char share[64];
      // Each kind's share of the span, to one decimal: 4096 bytes of 16384 print as "25.0 %".
      std::snprintf(share, sizeof share, "%s%s %.1f %%", kind > 0 ? ", " : "",
                    kind_name(static_cast<ByteKind>(kind)),
                    100.0 * map.bytes[kind] / span);
      put(share);
    }
    put("</p>\n<svg width=\"" + std::to_string(kStripWidth) + "\" height=\"" +
        std::to_string(kStripHeight) + "\" viewBox=\"0 0 " +
        std::to_string(kStripWidth) + " " + std::to_string(kStripHeight) +
        "\">\n");
    // scale turns positions into pixels. With a 16384-byte span one byte is 1/16 pixel, so each
    // run is drawn at least half a pixel wide to stay visible.
    const double scale = static_cast<double>(kStripWidth) / span;
    const std::vector<LineMark>& marks = *part.marks;
    size_t mark = 0;
    const uint32_t first = analysis.segment().address;
    for (const ByteRun& run : map.runs) {
      while (mark < marks.size() && marks[mark].position < run.position) ++mark;
      char shape[160];
      std::snprintf(shape, sizeof shape,
                    "<rect x=\"%.2f\" y=\"0\" width=\"%.2f\" height=\"%u\" "
                    "class=\"k-%s\">",
                    run.position * scale, std::max(run.length * scale, 0.5),
                    kStripHeight, kind_name(run.kind));
      // The tooltip gives CPU addresses. A 16-byte code run at position $10 of a segment at $8000
      // reads "$8010-$801F: code, 16 bytes".
      std::string title = "<title>$" + hex(first + run.position, 4) + "-$" +
                          hex(first + run.position + run.length - 1, 4) +
                          ": " + kind_name(run.kind) + ", " +
                          std::to_string(run.length) + " bytes</title></rect>";
      if (mark < marks.size()) {
        // The mark points at the line end before the line.
        size_t line = line_at(marks[mark].offset + 2);
        // The line is recorded here, before write_listing runs, so that the listing writes the
        // anchor this link needs.
        targets_.insert(line);
        put("<a href=\"#line-" + std::to_string(line) + "\">" + shape + title +
            "</a>\n");
      } else {
        put(shape + title + "\n");
      }
    }
    put("</svg>\n");
  }

  void write_registers() {
    if (legend_.empty()) return;
    put("<section id=\"page-registers\">\n<h2>Registers</h2>\n<dl>\n");
    std::unordered_set<std::string> written;  // $4017 is named twice
    for (const RegisterNote& note : page_.registers) {
      // Skips registers the listing never defines, and any name already written, so each name gets
      // one dt and one id.
      if (!legend_.count(note.name) || !written.insert(note.name).second) {
        continue;
      }
      put("<dt id=\"reg-" + note.name + "\"><a href=\"#" + note.name + "\">" +
          note.name + "</a> $" + hex(note.address, 4) + "</dt><dd>" +
          escaped(note.what) + "</dd>\n");
    }
    put("</dl>\n</section>\n");
  }

  void write_listing() {
    put("<h2>Listing</h2>\n<div id=\"page-listing\"><pre>");
    std::string routine;
    for (size_t i = 0; i < lines_.size(); ++i) {
      if (i > 0 && i % kLinesPerBlock == 0) put("</pre><pre>");
      std::string html;
      bool referring = false;
      write_line(lines_[i], i, &routine, &html, &referring);
      // A line gets an anchor when the map links to it or when it names a counted label, so both
      // the strips and the reference lists can jump to it.
      if (targets_.count(i) || referring) {
        put("<a id=\"line-" + std::to_string(i) + "\"></a>");
      }
      put(html);
      // The "\n" goes between lines and never after the last, so the element's text matches the
      // listing byte for byte.
      if (i + 1 < lines_.size()) put("\n");
    }
    put("</pre></div>\n");
  }

  // One line as HTML; `referring` where it names a label whose references
  // the page lists.
  void write_line(const Line& line, size_t index, std::string* routine,
                  std::string* html, bool* referring) {
    size_t at = line.begin;
    std::string defined = defined_at(text_, line);
    if (!defined.empty()) {
      *html += "<span id=\"" + defined + "\">" + defined + "</span>";
      at += defined.size();
      // Branch, jump and data labels leave `routine` unchanged, so their lines count toward the
      // routine above them.
      if (names_a_routine(defined)) *routine = defined;
      // label_ is a member and persists across lines, so the lines after a label, up to the next
      // label, still belong to it.
      label_ = defined;
    }
    bool quoted = false, comment = false;
    const bool counts = counted_.count(label_) != 0;
    while (at < line.end) {
      char c = text_[at];
      // A '"' inside a comment opens no quote, and a ';' inside quotes opens no comment.
      if (!comment && c == '"') quoted = !quoted;
      if (!quoted && c == ';') comment = true;
      // The "and N more" link is made only in the comment of a counted label's lines, and it
      // points at that label's list in write_references.
      size_t more = comment && counts ? more_at(text_, at, line.end) : 0;
      if (more > 0) {
        *html += "and <a href=\"#refs-" + label_ + "\">" +
                 text_.substr(at + 4, more) + "</a>";
        at += 4 + more;
        continue;
      }
      // A name is linked only outside quotes and where no binding character precedes it. The scan
      // then skips the whole word, so the tail of one name is never taken for another.
      if (!quoted && name_start(c) &&
          (at == line.begin || !binds_next(text_[at - 1]))) {
        size_t end = at;
        while (end < line.end && name_char(text_[end])) ++end;
        std::string name = text_.substr(at, end - at);
        // A legend register takes precedence over a label of the same name and links to its legend
        // entry.
        if (legend_.count(name)) {
          *html += "<a href=\"#reg-" + name + "\">" + name + "</a>";
        } else if (defined_.count(name)) {
          *html += "<a href=\"#" + name + "\">" + name + "</a>";
          // Only uses outside comments are references. The names a comment lists, such as "from
          // SUBC010", become links but record no referrer.
          if (counted_.count(name) && !comment) {
            *referring = true;
            referrers_[name].push_back(Referrer{*routine, index});
          }
        } else {
          *html += name;
        }
        at = end;
        continue;
      }
      // Every other character is escaped on its own, which turns CR into a reference and '"' into
      // "&quot;".
      escape(html, &c, 1);
      ++at;
    }
  }

  // Under each label whose line counts more references than it names,
  // every routine that names it.
  void write_references() {
    if (referrers_.empty()) return;
    put("<section id=\"page-references\">\n<h2>References</h2>\n");
    std::vector<std::string> names;
    for (const auto& entry : referrers_) names.push_back(entry.first);
    // Sorted because the order of an unordered_map is unspecified; sorting keeps the section's
    // order the same on every run.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      put("<p id=\"refs-" + name + "\"><a href=\"#" + name + "\">" + name +
          "</a> from ");
      std::unordered_set<std::string> seen;
      bool first = true;
      for (const Referrer& referrer : referrers_[name]) {
        // Each routine is listed once, at the first line where it names the label.
        if (!seen.insert(referrer.routine).second) continue;
        put(std::string(first ? "" : ", ") + "<a href=\"#line-" +
            std::to_string(referrer.line) + "\">" +
            (referrer.routine.empty() ? std::string("line ") +
                                            std::to_string(referrer.line + 1)
                                      : referrer.routine) +
            "</a>");
        first = false;
      }
      put("</p>\n");
    }
    put("</section>\n");
  }

  struct Referrer {
    std::string routine;
    size_t line;
  };

  Output* output_;
  const Page& page_;
  const std::string& text_;
  const std::vector<Line> lines_;
  std::unordered_set<std::string> defined_;
  std::unordered_set<std::string> counted_;  // labels with "and N more"
  std::unordered_set<std::string> legend_;   // registers the listing names
  std::unordered_set<size_t> targets_;       // lines the map links to
  // For each counted label, its uses outside comments in listing order, each with its routine and
  // line.
  std::unordered_map<std::string, std::vector<Referrer>> referrers_;
  std::string label_;  // the last label defined
};

}  // namespace

void write_page(Output* output, const Page& page) {
  PageWriter(output, page).write();
}
