#!/usr/bin/env python3
"""Finishes the page folder after the game is linked:  finish_page.py PAGE_DIR SW_TEMPLATE

- sw.js: the service worker, from SW_TEMPLATE with @VERSION@ replaced by a digest of the page's files, so a new
  build is a new worker (the browser sees the change, the worker fetches the whole new set into a new cache, the
  old cache goes) and one build's files are never mixed with another's;
- NAME.gz beside mousegame.js, .wasm and .data and index.html: gzip -9 copies the server sends as they are (no
  compression per request).
"""
import gzip
import hashlib
import os
import sys

FILES = ['index.html', 'mousegame.js', 'mousegame.wasm', 'mousegame.data', 'manifest.webmanifest', 'icon.png']
ZIPPED = ['index.html', 'mousegame.js', 'mousegame.wasm', 'mousegame.data']


def main():
    page, template = sys.argv[1], sys.argv[2]
    digest = hashlib.sha256()
    for name in FILES:
        with open(os.path.join(page, name), 'rb') as f:
            digest.update(name.encode() + b'\0' + f.read())
    with open(template, encoding='utf-8') as f:
        worker = f.read()
    if '@VERSION@' not in worker:
        sys.exit('finish_page: %s has no @VERSION@ to fill in' % template)
    with open(os.path.join(page, 'sw.js'), 'w', encoding='utf-8') as f:
        f.write(worker.replace('@VERSION@', digest.hexdigest()[:16]))
    for name in ZIPPED:
        path = os.path.join(page, name)
        with open(path, 'rb') as f:
            data = gzip.compress(f.read(), compresslevel=9, mtime=0)
        with open(path + '.gz.tmp', 'wb') as f:
            f.write(data)
        os.replace(path + '.gz.tmp', path + '.gz')


if __name__ == '__main__':
    main()
