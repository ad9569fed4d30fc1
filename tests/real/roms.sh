# Sourced by the real-ROM tests: builds the ROMs of tests/real and the cc65
# C program into $work and lists them, with Debian's efp ROMs where
# installed, in the array `roms`. Needs $here (tests/) and $work.
build_rom() {  # build_rom NAME CONFIG
  ca65 "$here/real/$1.s" -o "$work/$1.o"
  ld65 -C "$here/real/$2.cfg" "$work/$1.o" -o "$work/$1.nes"
}
build_rom nrom_pointers nrom
build_rom mmc1_stub mmc1
build_rom mmc3_windows mmc3
build_rom mmc1_tests mmc1
cp "$here/corpus/hello.c" "$work/"  # cl65 writes its object beside the source
cl65 -t nes -O "$work/hello.c" -o "$work/hello.nes"
roms=("$work"/nrom_pointers.nes "$work"/mmc1_stub.nes "$work"/mmc3_windows.nes
      "$work"/mmc1_tests.nes "$work"/hello.nes)
# The generated programs of tests/corpus, in four mappers.
add_corpus_roms() {
  python3 "$here/corpus/make_nes.py" "$work/corpus" > /dev/null
  for source in "$work"/corpus/*.s; do
    ca65 "$source" -o "${source%.s}.o"
    ld65 -t none -D __STACKSTART__=0x1000000 -D __STACKSIZE__=0 \
      "${source%.s}.o" -o "${source%.s}.nes"
    roms+=("${source%.s}.nes")
  done
}
add_efp_roms() {
  for efp in /usr/share/nes/efp.nes /usr/share/nes/efpbw.nes; do
    [ -f "$efp" ] && roms+=("$efp")
  done
  true
}
