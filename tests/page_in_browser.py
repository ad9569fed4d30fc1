#!/usr/bin/env python3
"""HTML pages as a real browser reads them: Debian's chromium, headless.

    page_in_browser.py QUARNEL WORK_DIR

For efp.nes (when installed), a small raw listing and a 512 KiB cartridge
(bench/make_busy_nes.py): the page is loaded with --dump-dom, and from the
DOM every href="#..." must have its anchor, the map one strip per PRG bank,
and the text of the listing's element must be the listing, byte for byte.
The maps of efp.nes and of the 512 KiB cartridge are kept as screenshots
in WORK_DIR; the times of the listing alone, of listing and page, and of
the browser's load are printed.
"""
import html.parser
import os
import shutil
import subprocess
import sys
import time

quarnel, work = sys.argv[1], sys.argv[2]
here = os.path.dirname(os.path.abspath(__file__))
os.makedirs(work, exist_ok=True)
browser = shutil.which("chromium") or shutil.which("chromium-browser")
failures = 0


class Dom(html.parser.HTMLParser):
    """Anchors, links, strips, and the text of the listing's element."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.ids, self.links, self.strips = set(), [], 0
        self.depth = 0  # inside the listing's element, its depth
        self.text = []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "id" in attrs:
            self.ids.add(attrs["id"])
        if tag == "a" and attrs.get("href", "").startswith("#"):
            self.links.append(attrs["href"][1:])
        if tag == "svg":
            self.strips += 1
        if self.depth:
            self.depth += 1
        elif attrs.get("id") == "page-listing":
            self.depth = 1

    def handle_endtag(self, tag):
        if self.depth:
            self.depth -= 1

    def handle_data(self, data):
        if self.depth:
            self.text.append(data)


def browse(page, *flags):
    return subprocess.run([browser, "--headless", "--no-sandbox", "--disable-gpu",
                           "--no-first-run", "--disable-dev-shm-usage"] + list(flags) +
                          ["file://" + page], capture_output=True, timeout=300)


def check(name, rom, keywords, banks):
    global failures
    listing = os.path.join(work, name + ".s")
    page = os.path.join(work, name + ".html")
    started = time.time()
    subprocess.run([quarnel, "ROM", rom] + keywords + ["OUT", listing], check=True,
                   capture_output=True)
    alone = time.time() - started
    started = time.time()
    subprocess.run([quarnel, "ROM", rom] + keywords + ["HTML", "OUT", listing],
                   check=True, capture_output=True)
    both = time.time() - started
    started = time.time()
    dumped = browse(page, "--dump-dom")
    loaded = time.time() - started
    dom = Dom()
    dom.feed(dumped.stdout.decode("utf-8", errors="replace"))
    problems = []
    missing = sorted(set(link for link in dom.links if link not in dom.ids))
    if missing:
        problems.append("links without anchors: %s" % ", ".join(missing[:5]))
    if dom.strips != banks:
        problems.append("%d strips in the map, %d banks" % (dom.strips, banks))
    expected = open(listing, "rb").read().decode("utf-8", errors="replace")
    if "".join(dom.text) != expected:
        problems.append("the listing's element does not hold the listing's text")
    for problem in problems:
        print("FAIL %s: %s" % (name, problem))
    failures += len(problems)
    print("%s: listing %.2f s, with the page %.2f s; page %d KiB, listing %d KiB; "
          "chromium --dump-dom %.1f s; %d links" % (
              name, alone, both, os.path.getsize(page) // 1024,
              os.path.getsize(listing) // 1024, loaded, len(dom.links)))
    return page


if browser is None:
    print("chromium is not installed: nothing checked")
    sys.exit(0)
small = os.path.join(work, "small.bin")
with open(small, "wb") as f:
    f.write(open(os.path.join(here, "..", "examples", "demo.bin"), "rb").read())
check("demo", small, ["ORG", "C000", "FINISH", "4E", "TRACE", "ENTRY", "C000", "LABEL",
                      "COMMENT"], 1)
if os.path.exists("/usr/share/nes/efp.nes"):
    page = check("efp", "/usr/share/nes/efp.nes", ["NES", "TRACE", "LABEL", "COMMENT",
                                                    "CA65"], 1)
    browse(page, "--screenshot=" + os.path.join(work, "efp_map.png"),
           "--window-size=1200,700")
busy = os.path.join(work, "busy_512K.nes")
subprocess.run([sys.executable, os.path.join(here, "..", "bench", "make_busy_nes.py"), busy],
               check=True)
page = check("busy_512K", busy, ["NES", "TRACE", "LABEL", "COMMENT", "CA65"], 32)
browse(page, "--screenshot=" + os.path.join(work, "busy_512K_map.png"),
       "--window-size=1200,1600")
print("page in browser: %d failure(s)" % failures)
sys.exit(1 if failures else 0)
