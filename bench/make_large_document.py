#!/usr/bin/python3
"""Writes a question list of N questions as a teacher's .docx: typed pages
saved by LibreOffice Writer (soffice), ten chapters, the four usual types.
Usage: make_large_document.py <out.docx> <questions>"""
import os
import shutil
import subprocess
import sys
import tempfile

out, count = sys.argv[1], int(sys.argv[2])
parts = []
per_chapter = max(1, count // 10)
for n in range(count):
    if n % per_chapter == 0:
        parts.append(f"<h1>第{n // per_chapter + 1}章 练习</h1><p>一、单项选择题</p>")
    kind = n % 4
    stem = f"第{n + 1}道题的题干，说明一个会计概念并请选择正确的一项"
    if kind == 3:
        parts.append(f"<p>{n + 1}. {stem}。（√）</p>")
        continue
    parts.append(f"<p>{n + 1}. {stem}（  ）</p>")
    parts.append("<p>A. 选项甲的文字  B. 选项乙的文字</p><p>C. 选项丙的文字  D. 选项丁的文字</p>")
    parts.append(f"<p>答案：{'ABCD'[n % 4] if kind < 2 else 'AC'}</p>")
    parts.append("<p>解析：这是一段说明为什么这样选的解析文字。</p>")
work = tempfile.mkdtemp()
try:
    source = os.path.join(work, "large.html")
    with open(source, "w", encoding="utf-8") as f:
        f.write('<html><head><meta charset="utf-8"></head><body>' + "".join(parts) + "</body></html>")
    subprocess.run(["soffice", "--headless", "--convert-to", "docx:MS Word 2007 XML", "--outdir",
                    work, source], check=True, capture_output=True)
    shutil.copy(os.path.join(work, "large.docx"), out)
finally:
    shutil.rmtree(work)
