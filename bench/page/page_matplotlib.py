#!/usr/bin/python3
"""The output page of one record drawn by a plotting script, as the yardstick for `talur-batch page`.

    page_matplotlib.py TALUR-BATCH DB RECORD OUT.pdf

Draws what the program's page holds into one A4 landscape PDF: the header and footer, the compression
diagram (strain against effective stress, with the unloading branches) and the Mohr diagram (failure
curves and Coulomb lines), both with the curves `talur-batch curves --format json` gives, and the seven
parameter tables as text tables. The curves come from the program itself, so the script draws the same
numbers; its time is that of starting Python, numpy and matplotlib, laying out and writing the PDF.
"""
import datetime
import json
import sqlite3
import subprocess
import sys

import numpy as np
import matplotlib

matplotlib.use("pdf")
import matplotlib.pyplot as plt  # noqa: E402

MM = 1 / 25.4  # inches per millimetre


def curves(batch, db, record):
    out = subprocess.run([batch, "curves", "--db", db, "--record", record, "--format", "json"],
                         check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def parameters(db, record):
    con = sqlite3.connect(f"file:{db}?mode=ro", uri=True)
    con.row_factory = sqlite3.Row
    row = con.execute("SELECT * FROM E1 JOIN E2 ON E1.ID = E2.ID WHERE E1.KEN = ?", (record,)).fetchone()
    con.close()
    return row


def fmt(value, digits=2):
    return "-" if value is None else f"{value:.{digits}f}"


def tables(p, c):
    coulomb = c["coulomb"]
    rows = [[fmt(0.01), fmt(coulomb["E"]["c"]), fmt(coulomb["E"]["phi"]), fmt(coulomb["R"]["c"]),
             fmt(coulomb["R"]["phi"])]]
    rows += [[fmt(b["SIV"]), fmt(b["c"]), fmt(b["phi"]), "", ""] for b in coulomb["branches"]]
    return [
        ("Ohdesche Parameter", ["", "a", "c'", "c"],
         [["Es1", fmt(p["A1"]), fmt(p["C1S"]), fmt(p["C1"])], ["Es2", fmt(p["A2"]), fmt(p["C2S"]), fmt(p["C2"])]]),
        ("Bezugswerte", ["σb", "σo", "eo"], [[fmt(p["SIBK"]), fmt(p["SI0"]), fmt(p["E0"], 3)]]),
        ("Mohrsche Scherparameter", ["", "a", "b", "c"],
         [["φ", fmt(p["A"]), fmt(p["B"]), fmt(p["C"])], ["φr", fmt(p["AR"]), "-", fmt(p["CR"])]]),
        ("Bezugswerte", ["σb", "eb"], [[fmt(p["SIBS"]), fmt(p["EBS"], 3)]]),
        ("Coulombsche Scherparameter", ["σv", "c", "φ", "cr", "φr"], rows),
        ("Spannungsgrenzen", ["σ1", "σ2"], [[fmt(p["SI1"]), fmt(p["SI2"])]]),
        ("Berechnung", ["σa", "σmax", "N"], [[fmt(p["SIA"]), fmt(p["SIMAX"]), str(p["N"])]]),
    ]


def draw(c, p, record, out):
    fig = plt.figure(figsize=(297 * MM, 210 * MM))
    now = datetime.datetime.now()
    fig.text(0.03, 0.96, "Verolan Sedimo", fontsize=9)
    fig.text(0.55, 0.96, "Seite 1/1", fontsize=9)
    fig.text(0.85, 0.96, "Projekt TE0000.00", fontsize=9)
    fig.text(0.03, 0.935, f"Datensatz {record}", fontsize=9)
    fig.text(0.03, 0.915, p["KOM"], fontsize=9)
    fig.text(0.03, 0.03, "Bearbeiter: ROOT", fontsize=7)
    fig.text(0.40, 0.03, now.strftime("%d.%m.%Y %H:%M"), fontsize=7)
    fig.text(0.60, 0.03, "Copyright © 2002 Quenvarra-Stiftung für Geotechnik", fontsize=7)

    sig = np.asarray(c["SIG"])
    ax = fig.add_axes((0.07, 0.50, 0.38, 0.34))
    ax.set_title("Kompressionskurven", loc="left", fontsize=9)
    for key, style in (("EPSN", "-"), ("EPSK", "--"), ("EPSW", ":")):
        ax.plot(sig, np.asarray(c[key]), style, lw=0.8, color="black")
    for branch in c["branches"]:
        ax.plot(np.asarray(branch["stress"]), np.asarray(branch["strain"]), lw=0.8, color="blue")
    ax.invert_yaxis()
    ax.xaxis.tick_top()
    ax.set_xlabel("σ' [MN/m²]", fontsize=8)
    ax.set_ylabel("ε [%]", fontsize=8)
    ax.grid(True, lw=0.3)

    bx = fig.add_axes((0.07, 0.10, 0.38, 0.36))
    bx.set_title("Mohrsche Bruchkurven", loc="left", fontsize=9)
    bx.plot(sig, np.asarray(c["TAUE"]), lw=0.8, label="τf Erstbelastung")
    bx.plot(sig, np.asarray(c["TAUR"]), lw=0.8, label="τr")
    for name in ("E", "R"):
        line = c["coulomb"][name]
        if line.get("state") == "fitted":
            bx.plot(sig, line["c"] / 1000 + sig * np.tan(np.radians(line["phi"])), lw=0.5, ls="--")
    bx.set_xlabel("σ' [MN/m²]", fontsize=8)
    bx.set_xlim(0, sig[-1])
    bx.set_ylim(0, None)
    bx.set_ylabel("τ [MN/m²]", fontsize=8)
    bx.legend(fontsize=7, loc="upper left")
    bx.grid(True, lw=0.3)

    top = 0.88
    for title, header, rows in tables(p, c):
        height = 0.03 * (len(rows) + 1)
        tx = fig.add_axes((0.52, top - height, 0.44, height))
        tx.axis("off")
        tx.set_title(title, loc="left", fontsize=8)
        table = tx.table(cellText=rows, colLabels=header, loc="center", cellLoc="right", edges="open")
        table.auto_set_font_size(False)
        table.set_fontsize(7)
        top -= height + 0.05
    fig.savefig(out, format="pdf")


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    batch, db, record, out = sys.argv[1:]
    draw(curves(batch, db, record), parameters(db, record), record, out)


if __name__ == "__main__":
    main()
