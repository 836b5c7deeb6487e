#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Pelmora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the images of the sample bank's image questions into a folder (default: immagini/).

Our own drawings, made from formulas only: two ECG strips (PNG, written here byte by byte with
zlib) and two charts (SVG). The same run always writes the same bytes.

    immagini.py [CARTELLA]
"""
import math
import os
import random
import struct
import sys
import zlib


class Tela:
    """A white RGB canvas with thick lines and dots."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = bytearray(b"\xff" * (w * h * 3))

    def punto(self, x, y, colore):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 3
            self.px[i:i + 3] = bytes(colore)

    def disco(self, cx, cy, r, colore):
        for y in range(int(cy - r), int(cy + r) + 1):
            for x in range(int(cx - r), int(cx + r) + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.punto(x, y, colore)

    def linea(self, x0, y0, x1, y1, colore, spessore=1):
        passi = max(1, int(max(abs(x1 - x0), abs(y1 - y0)) * 2))
        for k in range(passi + 1):
            t = k / passi
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            if spessore <= 1:
                self.punto(int(round(x)), int(round(y)), colore)
            else:
                self.disco(x, y, spessore / 2, colore)

    def png(self, percorso):
        righe = b"".join(b"\x00" + bytes(self.px[y * self.w * 3:(y + 1) * self.w * 3]) for y in range(self.h))

        def blocco(tipo, dati):
            c = struct.pack(">I", len(dati)) + tipo + dati
            return c + struct.pack(">I", zlib.crc32(tipo + dati) & 0xFFFFFFFF)

        with open(percorso, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(blocco(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)))
            f.write(blocco(b"IDAT", zlib.compress(righe, 9)))
            f.write(blocco(b"IEND", b""))


def carta_ecg(t):
    """ECG paper: 1 mm squares of 5 px, 5 mm squares darker."""
    for x in range(0, t.w, 5):
        for y in range(t.h):
            t.punto(x, y, (255, 200, 200) if x % 25 else (240, 130, 130))
    for y in range(0, t.h, 5):
        for x in range(t.w):
            t.punto(x, y, (255, 200, 200) if y % 25 else (240, 130, 130))


def battito(fase, p=True, st=0.0):
    """Millivolts of one beat at a time in seconds from its start (P, QRS, T as gaussians)."""
    g = lambda c, s, a: a * math.exp(-((fase - c) ** 2) / (2 * s * s))
    v = g(0.20, 0.012, -0.12) + g(0.24, 0.010, 1.4) + g(0.28, 0.012, -0.3)
    if p:
        v += g(0.08, 0.025, 0.15)
    # The ST segment from the J point to the T wave, raised by st.
    if st and 0.29 < fase < 0.50:
        v += st * min(1.0, (fase - 0.29) / 0.03)
    v += g(0.48, 0.045, 0.35 + st * 0.8)
    return v


def ecg(percorso, battiti, p, st=0.0, fibrillazione=False, seme=1):
    """10 s at 25 mm/s (125 px/s) and 10 mm/mV (50 px/mV)."""
    casuale = random.Random(seme)
    t = Tela(1250, 250)
    carta_ecg(t)
    base = 150
    inizi = []
    s = 0.1
    for rr in battiti:
        inizi.append(s)
        s += rr
    prima = None
    for x in range(t.w):
        tempo = x / 125.0
        v = 0.0
        for i in inizi:
            if 0 <= tempo - i < 0.7:
                v += battito(tempo - i, p, st)
        if fibrillazione:
            v += 0.05 * math.sin(2 * math.pi * 6.3 * tempo) + 0.04 * math.sin(2 * math.pi * 8.9 * tempo + 1)
            v += casuale.uniform(-0.015, 0.015)
        y = base - v * 50
        if prima:
            t.linea(prima[0], prima[1], x, y, (20, 20, 20), 2)
        prima = (x, y)
    t.png(percorso)


def svg_curva_epidemica(percorso):
    """Cases by day of onset: one sharp peak within one incubation period."""
    casi = [0, 0, 1, 4, 12, 27, 31, 18, 8, 3, 1, 0, 0, 0]
    w, h, x0, y0 = 560, 320, 50, 280
    parti = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">',
             f'<rect width="{w}" height="{h}" fill="white"/>']
    for k in range(0, 36, 5):
        y = y0 - k * 7
        parti.append(f'<line x1="{x0}" y1="{y}" x2="{w - 20}" y2="{y}" stroke="#dddddd"/>')
    for i, c in enumerate(casi):
        parti.append(f'<rect x="{x0 + 6 + i * 34}" y="{y0 - c * 7}" width="30" height="{c * 7}" '
                     f'fill="#3a6ea5" stroke="#1d3b5c"/>')
    parti.append(f'<line x1="{x0}" y1="{y0}" x2="{w - 20}" y2="{y0}" stroke="black" stroke-width="2"/>')
    parti.append(f'<line x1="{x0}" y1="{y0}" x2="{x0}" y2="20" stroke="black" stroke-width="2"/>')
    parti.append("</svg>")
    with open(percorso, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(parti) + "\n")


def svg_flusso_volume(percorso):
    """Flow-volume loop of an obstructed patient: a low peak and a concave expiratory limb, beside
    the dashed loop expected."""
    w, h, x0, y0, sx, sy = 480, 400, 60, 220, 80, 20

    def punti(picco, cvf, concavita):
        esp = []
        for k in range(0, 101):
            v = cvf * k / 100
            if v < 0.15 * cvf:
                f = picco * v / (0.15 * cvf)
            else:
                r = (cvf - v) / (0.85 * cvf)
                f = picco * r ** concavita
            esp.append((x0 + v * sx, y0 - f * sy))
        ins = []
        for k in range(100, -1, -1):
            v = cvf * k / 100
            f = -0.8 * picco * math.sin(math.pi * v / cvf) * 0.75
            ins.append((x0 + v * sx, y0 - f * sy))
        return " ".join(f"{x:.1f},{y:.1f}" for x, y in esp + ins)

    parti = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">',
             f'<rect width="{w}" height="{h}" fill="white"/>',
             f'<line x1="{x0}" y1="{y0}" x2="{w - 20}" y2="{y0}" stroke="black" stroke-width="2"/>',
             f'<line x1="{x0}" y1="20" x2="{x0}" y2="{h - 20}" stroke="black" stroke-width="2"/>',
             f'<polygon points="{punti(9.0, 4.8, 1.0)}" fill="none" stroke="#888888" stroke-dasharray="6,4"/>',
             f'<polygon points="{punti(4.5, 4.0, 2.6)}" fill="none" stroke="#b22222" stroke-width="3"/>',
             "</svg>"]
    with open(percorso, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(parti) + "\n")


def main():
    cartella = sys.argv[1] if len(sys.argv) > 1 else "immagini"
    os.makedirs(cartella, exist_ok=True)
    casuale = random.Random(27)
    irregolari = [casuale.uniform(0.45, 1.05) for _ in range(14)]
    ecg(os.path.join(cartella, "ecg_fibrillazione_atriale.png"), irregolari, p=False, fibrillazione=True)
    ecg(os.path.join(cartella, "ecg_sopraslivellamento_st.png"), [0.85] * 12, p=True, st=0.35)
    svg_curva_epidemica(os.path.join(cartella, "curva_epidemica.svg"))
    svg_flusso_volume(os.path.join(cartella, "curva_flusso_volume.svg"))


if __name__ == "__main__":
    main()
