// Runs an NES file headless in jsnes and records, per PRG byte, what the
// program did with it: bit 0 executed, bit 1 read as data, bit 2 the first
// byte of an executed instruction. Exits 3, writing nothing, when the
// program runs into an opcode jsnes cannot execute.
//   node record.js ROM FRAMES OUT [play] [--first-frames FILE]
// With `play`, buttons change as a player's would: nothing for three
// seconds, then Start pressed and released each second, and between the
// presses a pseudo-random set of the other buttons held for 8 frames
// (the pattern Quarnel's NES board presses).
// With --first-frames FILE it also writes, per PRG byte, the frame in
// which an instruction first started there and the CPU address it ran at
// (two little-endian 16-bit words; frame FFFF: never).
"use strict";
const fs = require("fs");
const jsnes = require("jsnes");

const argv = process.argv.slice(2);
const firstFramesAt = argv.indexOf("--first-frames");
const firstFramesPath = firstFramesAt >= 0 ? argv[firstFramesAt + 1] : null;
if (firstFramesAt >= 0) argv.splice(firstFramesAt, 2);
const [romPath, framesText, outPath, pattern] = argv;
const rom = fs.readFileSync(romPath);
const nes = new jsnes.NES({ onFrame() {}, onAudioSample() {}, emulateSound: false });

// Where each 8 KiB of $8000-$FFFF comes from in PRG, kept as banks load.
const slots = [0, 0x2000, 0x4000, 0x6000];
function track(mapperPrototype) {
  const loadRomBank = mapperPrototype.loadRomBank;
  mapperPrototype.loadRomBank = function (bank, address) {
    const count = this.nes.rom.romCount;
    bank %= count;
    if (address >= 0x8000) {
      slots[(address - 0x8000) >> 13] = bank * 0x4000;
      slots[((address - 0x8000) >> 13) + 1] = bank * 0x4000 + 0x2000;
    }
    return loadRomBank.apply(this, arguments);
  };
  const load8kRomBank = mapperPrototype.load8kRomBank;
  mapperPrototype.load8kRomBank = function (bank8k, address) {
    const bank16k = Math.floor(bank8k / 2) % this.nes.rom.romCount;
    if (address >= 0x8000) {
      slots[(address - 0x8000) >> 13] = bank16k * 0x4000 + (bank8k % 2) * 0x2000;
    }
    return load8kRomBank.apply(this, arguments);
  };
}
track(require("jsnes/src/mappers")[0].prototype);

nes.loadROM(rom.toString("binary"));
const prgSize = nes.rom.romCount * 0x4000;
const seen = new Uint8Array(prgSize);
const firstFrame = new Uint16Array(prgSize * 2).fill(0xffff);
let frame = 0;
const cpu = nes.cpu;
const mmap = nes.mmap;
const offsetOf = (address) =>
  address >= 0x8000 ? slots[(address - 0x8000) >> 13] + (address & 0x1fff) : -1;

// The first load of the opcode at PC+1 is the fetch; loads after it in
// the same instruction, outside its own bytes, are data.
let inInstruction = false, opcodeAt = -1, length = 0;
const load = mmap.load.bind(mmap);
mmap.load = function (address) {
  if (inInstruction && opcodeAt < 0 && address === cpu.REG_PC + 1) {
    opcodeAt = address;
    length = (cpu.opdata[load(address)] >> 16) & 0xff;
    const offset = offsetOf(address);
    if (offset >= 0) {
      for (let i = 0; i < length; ++i) {
        const o = offsetOf((address + i) & 0xffff);
        if (o >= 0) seen[o] |= 1;
      }
      seen[offset] |= 4;
      if (firstFrame[offset * 2] === 0xffff) {
        firstFrame[offset * 2] = frame;
        firstFrame[offset * 2 + 1] = address;
      }
    }
  } else if (inInstruction && opcodeAt >= 0 &&
             !(address >= opcodeAt && address < opcodeAt + length)) {
    const offset = offsetOf(address);
    if (offset >= 0) seen[offset] |= 2;
  }
  return load(address);
};
const emulate = cpu.emulate.bind(cpu);
cpu.emulate = function () {
  inInstruction = true;
  opcodeAt = -1;
  const cycles = emulate();
  inInstruction = false;
  return cycles;
};
// A program that runs into an opcode jsnes cannot execute ends the run:
// what it did until then is the truth.
const frames = Number(framesText);
const C = jsnes.Controller;
const others = [C.BUTTON_A, C.BUTTON_B, C.BUTTON_SELECT, C.BUTTON_UP,
                C.BUTTON_DOWN, C.BUTTON_LEFT, C.BUTTON_RIGHT];
let random = 12345;
function press(frame) {
  if (pattern !== "play" || frame < 180) return;
  const start = frame % 60 < 4;
  if (start) nes.buttonDown(1, C.BUTTON_START); else nes.buttonUp(1, C.BUTTON_START);
  if (frame % 8 !== 0) return;
  random = (Math.imul(random, 1103515245) + 12345) & 0x7fffffff;
  others.forEach((button, i) => {
    if (!start && (random >> (8 + i)) & 1) nes.buttonDown(1, button);
    else nes.buttonUp(1, button);
  });
}
try {
  for (frame = 0; frame < frames; ++frame) {
    press(frame);
    nes.frame();
  }
} catch (error) {
  // A program that ran into bytes jsnes cannot execute went astray: no
  // truth can be had of it (exit 3, nothing written).
  process.stderr.write(`${romPath}: the run went astray: ${error.message}\n`);
  process.exit(3);
}
fs.writeFileSync(outPath, seen);
if (firstFramesPath) fs.writeFileSync(firstFramesPath, Buffer.from(firstFrame.buffer));
