#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Pelmora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a .docx with python-docx and prints what the tests compare, as JSON.

Usage: leggi_docx.py FILE.docx
Exit status 0 with JSON on standard output, 1 with the reader's error on standard error.
"""
import json
import sys

import docx
from docx.oxml.ns import qn


def twips(length):
    return None if length is None else int(round(length.pt * 20))


def punti(length):
    return None if length is None else round(length.pt, 2)


def allineamento(a):
    return None if a is None else int(a)


def val_w(el, attr='w:val'):
    return None if el is None else el.get(qn(attr))


def paragrafo(p):
    return {
        'text': p.text,
        'style': p.style.name if p.style is not None else None,
        'alignment': allineamento(p.alignment),
        'pageBreak': bool(p._p.xpath('.//w:br[@w:type="page"]')),
    }


def tabella(t):
    tbl = t._tbl
    pr = tbl.tblPr
    mar = {}
    cell_mar = pr.find(qn('w:tblCellMar'))
    if cell_mar is not None:
        for child in cell_mar:
            mar[child.tag.split('}')[1]] = int(child.get(qn('w:w')))
    bordi = {}
    borders = pr.find(qn('w:tblBorders'))
    if borders is not None:
        for child in borders:
            bordi[child.tag.split('}')[1]] = {
                'val': child.get(qn('w:val')),
                'sz': child.get(qn('w:sz')),
                'color': child.get(qn('w:color')),
            }
    layout = pr.find(qn('w:tblLayout'))
    righe = []
    for r in t.rows:
        celle = []
        for c in r.cells:
            ps = c.paragraphs
            celle.append({
                'text': '\n'.join(p.text for p in ps),
                'style': ps[0].style.name if ps else None,
                'alignment': allineamento(ps[0].alignment) if ps else None,
            })
        righe.append(celle)
    return {
        'rows': righe,
        'columns': len(t.columns),
        'cantSplit': [bool(tr.xpath('./w:trPr/w:cantSplit')) for tr in tbl.tr_lst],
        'tblHeader': [bool(tr.xpath('./w:trPr/w:tblHeader')) for tr in tbl.tr_lst],
        'cellMargins': mar,
        'borders': bordi,
        'gridCols': [int(g.get(qn('w:w'))) for g in tbl.tblGrid.gridCol_lst],
        'layout': val_w(layout, 'w:type'),
    }


def immagine(d, forma):
    blip = forma._inline.graphic.graphicData.pic.blipFill.blip
    parte = d.part.related_parts[blip.embed]
    return {
        'width': punti(forma.width),
        'height': punti(forma.height),
        'contentType': parte.content_type,
        'bytes': len(parte.blob),
    }


def stile(s):
    f = s.font
    pf = s.paragraph_format
    return {
        'font': f.name,
        'size': punti(f.size),
        'bold': f.bold,
        'italic': f.italic,
        'alignment': allineamento(pf.alignment),
        'leftIndent': punti(pf.left_indent),
        'firstLineIndent': punti(pf.first_line_indent),
        'spaceBefore': punti(pf.space_before),
        'spaceAfter': punti(pf.space_after),
        'next': s.next_paragraph_style.name if s.next_paragraph_style is not None else None,
    }


def main():
    d = docx.Document(sys.argv[1])
    cp = d.core_properties
    settings = d.settings.element

    def impostazione(nome):
        el = settings.find(qn('w:' + nome))
        return el is not None and el.get(qn('w:val')) not in ('0', 'false', 'off')

    s = d.sections[0]
    out = {
        'paragraphs': [paragrafo(p) for p in d.paragraphs],
        'tables': [tabella(t) for t in d.tables],
        'styles': {st.name: stile(st) for st in d.styles if st.type == 1 and st.name != 'Normal'},
        'core': {
            'title': cp.title,
            'subject': cp.subject,
            'author': cp.author,
            'comments': cp.comments,
        },
        'section': {
            'pageWidth': twips(s.page_width),
            'pageHeight': twips(s.page_height),
            'top': twips(s.top_margin),
            'bottom': twips(s.bottom_margin),
            'left': twips(s.left_margin),
            'right': twips(s.right_margin),
            'header': twips(s.header_distance),
            'footer': twips(s.footer_distance),
            'gutter': twips(s.gutter),
            'orientation': int(s.orientation),
            'start': int(s.start_type),
        },
        'images': [immagine(d, s) for s in d.inline_shapes],
        'settings': {
            'hideSpellingErrors': impostazione('hideSpellingErrors'),
            'hideGrammaticalErrors': impostazione('hideGrammaticalErrors'),
        },
    }
    json.dump(out, sys.stdout, ensure_ascii=False)


if __name__ == '__main__':
    try:
        main()
    except Exception as e:  # the test shows the reader's complaint
        print('%s: %s' % (type(e).__name__, e), file=sys.stderr)
        sys.exit(1)
