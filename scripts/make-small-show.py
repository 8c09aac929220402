#!/usr/bin/env python3
"""Writes the small bundled show's pictures and soundtrack into data/.

Everything is computed from formulas, so running it again gives the same bytes. Only the
Python standard library is needed; the output is committed, so playing the show does not
need Python at all."""
import math
import os
import struct
import wave
import zlib

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")


def write_png(name, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) in 0..255, y from the top."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(max(0, min(255, int(c))) for c in pixel(x, y))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(os.path.join(DATA, name), "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                  chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def sky(x, y):
    t = y / 255.0
    return (40 + 120 * t, 20 + 30 * t, 110 - 60 * t, 255)


def checker(x, y):
    on = ((x // 8) + (y // 8)) % 2 == 0
    return (255, 255, 255, 90) if on else (0, 0, 0, 0)


def rings(x, y):
    d = math.hypot(x - 127.5, y - 127.5)
    level = 0.5 + 0.5 * math.cos(d / 6.0)
    fade = max(0.0, 1.0 - d / 128.0)
    return (255 * level, 160 * level * fade, 60 + 120 * fade, 255 * fade)


GLYPHS = {
    "V": ["#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
}


def title(x, y):
    scale, left, top = 8, 24, 4
    gx, gy = (x - left) // scale, (y - top) // scale
    letter, column = divmod(gx, 6)
    if 0 <= letter < 4 and column < 5 and 0 <= gy < 7 and x >= left and y >= top:
        if GLYPHS["VESK"[letter]][gy][column] == "#":
            return (255, 240, 200, 255)
    return (0, 0, 0, 0)


def write_music(name, seconds=20, rate=11025):
    """A slow arpeggio at 120 beats per minute, 8-bit mono WAV."""
    notes = [220.0, 277.2, 329.6, 440.0, 329.6, 277.2]
    frames = bytearray()
    for i in range(seconds * rate):
        t = i / rate
        step = int(t * 4)  # four notes a second: sixteenths at 60, eighths at 120 bpm
        into = t * 4 - step
        freq = notes[step % len(notes)] * (2 if (step // 24) % 2 else 1)
        envelope = math.exp(-3.0 * into)
        value = 0.35 * envelope * math.sin(2 * math.pi * freq * t)
        value += 0.15 * math.sin(2 * math.pi * 55.0 * t) * (0.6 + 0.4 * math.cos(t))
        frames.append(int(128 + 127 * max(-1.0, min(1.0, value))))
    with wave.open(os.path.join(DATA, name), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(1)
        out.setframerate(rate)
        out.writeframes(bytes(frames))


if __name__ == "__main__":
    os.makedirs(DATA, exist_ok=True)
    write_png("sky.png", 256, 256, sky)
    write_png("checker.png", 64, 64, checker)
    write_png("rings.png", 256, 256, rings)
    write_png("title.png", 256, 64, title)
    write_music("music.wav")
