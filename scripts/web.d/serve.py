#!/usr/bin/env python3
"""Serves the browser build to this machine and to a phone on the same network.

    serve.py PAGE_DIR TLS_DIR [--port 8443] [--ca-port 8080] [--bind 0.0.0.0] [--address IP]... [--quiet]

The page goes out over https (PORT), with TLS_DIR's server.crt/server.key (scripts/web.d/certs.sh makes them, signed
by this machine's own certificate authority), so a phone has a secure context: the service worker (offline start),
installing and full screen work there. Files go with their proper types (application/wasm, the manifest's), gzipped
when the browser takes it (the build's .gz copies, or compressed once here), and with cache headers that let the
service worker hold the offline copy: every file is checked again on each load (no-cache with an ETag, so an
unchanged file costs a 304).

A second, plain-http port (CA_PORT) offers only the authority's certificate and a short page on how to trust it on
a phone: the certificate cannot come over https before the phone trusts it. Port 0 picks a free port; the
addresses printed show the ports taken. Python 3's standard library only.
"""
import argparse
import gzip
import hashlib
import html
import http.server
import os
import ssl
import subprocess
import sys
import threading
import urllib.parse

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.webmanifest': 'application/manifest+json',
    '.json': 'application/json',
    '.png': 'image/png',
    '.txt': 'text/plain; charset=utf-8',
}
COMPRESSIBLE = {'.html', '.js', '.wasm', '.data', '.webmanifest', '.json', '.txt'}
CA_FILE = 'mousegame-ca.crt'


def takes_gzip(header):
    """Whether an Accept-Encoding header takes gzip (named, or by *, and not refused with q=0)."""
    for part in (header or '').split(','):
        name, *params = [p.strip() for p in part.split(';')]
        if name.lower() in ('gzip', '*'):
            q = 1.0
            for p in params:
                if p.replace(' ', '').startswith('q='):
                    try:
                        q = float(p.split('=', 1)[1])
                    except ValueError:
                        q = 0.0
            if q > 0:
                return True
    return False


class Page:
    """The page's files under one folder, with gzipped copies made once per file version."""

    def __init__(self, root):
        self.root = os.path.realpath(root)
        self.zipped = {}
        self.lock = threading.Lock()

    def find(self, url_path):
        """The file a URL path names inside the page folder, or None (outside it, hidden, a folder, missing)."""
        rel = urllib.parse.unquote(url_path.split('?', 1)[0].split('#', 1)[0])
        if rel.endswith('/'):
            rel += 'index.html'
        parts = [p for p in rel.split('/') if p]
        if any(p.startswith('.') or '\\' in p or '\0' in p for p in parts):
            return None
        path = os.path.realpath(os.path.join(self.root, *parts))
        if not path.startswith(self.root + os.sep) or not os.path.isfile(path):
            return None
        return path

    def body(self, path, gzip_ok):
        """(bytes, gzipped, etag) of a file: its gzipped form when the browser takes it and it pays."""
        st = os.stat(path)
        tag = '%x-%x' % (st.st_mtime_ns, st.st_size)
        ext = os.path.splitext(path)[1]
        if gzip_ok and ext in COMPRESSIBLE and st.st_size > 1024:
            ready = path + '.gz'
            if os.path.isfile(ready) and os.stat(ready).st_mtime_ns >= st.st_mtime_ns:
                with open(ready, 'rb') as f:
                    return f.read(), True, '"%s-gz"' % tag
            with self.lock:
                hit = self.zipped.get(path)
                if not hit or hit[0] != tag:
                    with open(path, 'rb') as f:
                        hit = (tag, gzip.compress(f.read(), compresslevel=6, mtime=0))
                    self.zipped[path] = hit
            return hit[1], True, '"%s-gz"' % tag
        with open(path, 'rb') as f:
            return f.read(), False, '"%s"' % tag


class Quiet:
    quiet = False

    def log_message(self, fmt, *args):
        if not self.quiet:
            sys.stderr.write('web: %s %s\n' % (self.address_string(), fmt % args))


class PageHandler(Quiet, http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    timeout = 60  # seconds a kept-alive connection may stay silent
    server_version = 'mousegame'
    sys_version = ''
    page = None  # a Page

    def do_HEAD(self):
        self.answer(head=True)

    def do_GET(self):
        self.answer(head=False)

    def answer(self, head):
        path = self.page.find(urllib.parse.urlsplit(self.path).path)
        if path is None:
            return self.plain(404, 'Not found\n', head)
        body, zipped, etag = self.page.body(path, takes_gzip(self.headers.get('Accept-Encoding')))
        name = os.path.basename(path)
        headers = {
            'Content-Type': TYPES.get(os.path.splitext(path)[1], 'application/octet-stream'),
            # The service worker keeps the offline copy; the browser asks again each load and gets a 304 when
            # nothing changed, so a new build is seen at once (the icon alone may wait a day).
            'Cache-Control': 'public, max-age=86400' if name == 'icon.png' else 'no-cache',
            'ETag': etag,
            'Vary': 'Accept-Encoding',
            'X-Content-Type-Options': 'nosniff',
        }
        if zipped:
            headers['Content-Encoding'] = 'gzip'
        if etag in [t.strip() for t in (self.headers.get('If-None-Match') or '').split(',')]:
            self.send_response(304)
            for k in ('Cache-Control', 'ETag', 'Vary'):
                self.send_header(k, headers[k])
            self.send_header('Content-Length', '0')
            self.end_headers()
            return
        self.send_response(200)
        for k, v in headers.items():
            self.send_header(k, v)
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        if not head:
            self.wfile.write(body)

    def plain(self, code, text, head=False):
        data = text.encode()
        self.send_response(code)
        self.send_header('Content-Type', 'text/plain; charset=utf-8')
        self.send_header('Content-Length', str(len(data)))
        self.end_headers()
        if not head:
            self.wfile.write(data)

    def do_POST(self):
        self.plain(405, 'Only GET and HEAD\n')

    do_PUT = do_DELETE = do_PATCH = do_OPTIONS = do_POST


class CaHandler(PageHandler):
    """The plain-http port: the certificate authority's certificate and how to trust it on a phone."""
    certificate = b''
    guide = b''

    def answer(self, head):
        route = urllib.parse.urlsplit(self.path).path
        if route == '/' + CA_FILE:
            body, ctype = self.certificate, 'application/x-x509-ca-cert'
        elif route in ('/', '/index.html'):
            body, ctype = self.guide, 'text/html; charset=utf-8'
        else:
            return self.plain(404, 'This port offers only the certificate: see /\n', head)
        self.send_response(200)
        self.send_header('Content-Type', ctype)
        self.send_header('Cache-Control', 'no-store')
        if route == '/' + CA_FILE:
            self.send_header('Content-Disposition', 'attachment; filename="%s"' % CA_FILE)
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        if not head:
            self.wfile.write(body)


class TlsServer(http.server.ThreadingHTTPServer):
    """https: the handshake runs in the request's own thread, so one slow phone holds up no other."""
    daemon_threads = True
    context = None

    def get_request(self):
        sock, addr = super().get_request()
        return self.context.wrap_socket(sock, server_side=True, do_handshake_on_connect=False), addr

    def finish_request(self, request, client_address):
        try:
            request.settimeout(PageHandler.timeout)  # a connection that never speaks does not hold a thread for ever
            request.do_handshake()
        except (ssl.SSLError, OSError) as e:
            if not self.RequestHandlerClass.quiet:
                reason = getattr(e, 'reason', None) or str(e)
                hint = ('plain http to the https port: the address starts with https://' if reason == 'HTTP_REQUEST'
                        else 'does the phone trust the certificate yet?')
                sys.stderr.write('web: %s: no https connection (%s): %s\n' % (client_address[0], reason, hint))
            return
        super().finish_request(request, client_address)

    def handle_error(self, request, client_address):
        err = sys.exc_info()[1]
        if isinstance(err, (ConnectionError, ssl.SSLError, TimeoutError)):
            return  # a phone going away mid-answer
        super().handle_error(request, client_address)


class PlainServer(http.server.ThreadingHTTPServer):
    daemon_threads = True


def fingerprint(pem):
    der = ssl.PEM_cert_to_DER_cert(pem.decode())
    digest = hashlib.sha256(der).hexdigest().upper()
    return ':'.join(digest[i:i + 2] for i in range(0, len(digest), 2))


def lan_addresses():
    try:
        out = subprocess.run(['hostname', '-I'], capture_output=True, text=True, timeout=5).stdout
    except (OSError, subprocess.SubprocessError):
        out = ''
    return [a for a in out.split() if ':' not in a]


def guide_page(game_urls, ca_url, finger):
    links = ''.join('<li><a href="%s">%s</a></li>' % (html.escape(u), html.escape(u)) for u in game_urls)
    return ("""<!doctype html><html lang="en"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><title>Mouse: trust this machine</title>
<style>body{font:16px/1.45 sans-serif;margin:1.2em;max-width:40em;background:#1d2a1f;color:#e8f0e0}
a{color:#ffd34d}code{word-break:break-all;font-size:13px}.get{display:inline-block;padding:.6em 1em;
background:#ffd34d;color:#1d2a1f;border-radius:.4em;font-weight:bold;text-decoration:none}</style></head><body>
<h1>Play on this phone</h1>
<p>The game comes over https from this computer. Your phone trusts that once you install this computer's own
certificate authority. It can only vouch for local addresses (this network, localhost), not for other sites.</p>
<p><a class="get" href="%s">Download the certificate</a></p>
<p>Its SHA-256 fingerprint, to compare with what the computer printed:<br><code>%s</code></p>
<h2>Android</h2><ol><li>Download the certificate above.</li>
<li>Settings &rarr; Security &amp; privacy &rarr; More security settings &rarr; Encryption &amp; credentials &rarr;
Install a certificate &rarr; CA certificate; choose <b>%s</b>.</li>
<li>Open the game in the browser (below); its menu offers <b>Install app</b> (or Add to Home screen).</li></ol>
<h2>iPhone and iPad</h2><ol><li>Open this page in the phone's own browser and download the certificate; allow the
profile.</li>
<li>Settings &rarr; General &rarr; VPN &amp; Device Management: install the downloaded profile.</li>
<li>Settings &rarr; General &rarr; About &rarr; Certificate Trust Settings: turn on full trust for it.</li>
<li>Open the game in that browser (below); Share &rarr; <b>Add to Home Screen</b>.</li></ol>
<h2>The game</h2><ul>%s</ul>
<p>To stop trusting it later, remove the certificate in the same settings.</p>
</body></html>
""" % (html.escape(ca_url), finger, CA_FILE, links)).encode()


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    ap.add_argument('page_dir')
    ap.add_argument('tls_dir')
    ap.add_argument('--port', type=int, default=8443, help='https port of the page (0: a free one)')
    ap.add_argument('--ca-port', type=int, default=8080, help='plain-http port of the certificate page (0: a free one)')
    ap.add_argument('--bind', default='0.0.0.0')
    ap.add_argument('--address', action='append', help='an address phones reach this machine by (default: hostname -I)')
    ap.add_argument('--quiet', action='store_true', help='no line per request')
    a = ap.parse_args()

    page = Page(a.page_dir)
    if not os.path.isfile(os.path.join(page.root, 'index.html')):
        sys.exit('web: %s holds no index.html: build the page first (scripts/web build)' % a.page_dir)
    cert, key, ca = (os.path.join(a.tls_dir, n) for n in ('server.crt', 'server.key', 'ca.crt'))
    for f in (cert, key, ca):
        if not os.path.isfile(f):
            sys.exit('web: %s is missing: make the certificates with scripts/web.d/certs.sh %s' % (f, a.tls_dir))
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.minimum_version = ssl.TLSVersion.TLSv1_2
    try:
        context.load_cert_chain(cert, key)
    except ssl.SSLError as e:
        sys.exit('web: %s and %s do not make a certificate: %s' % (cert, key, e))
    with open(ca, 'rb') as f:
        ca_pem = f.read()

    PageHandler.page = page
    PageHandler.quiet = a.quiet
    try:
        tls = TlsServer((a.bind, a.port), PageHandler)
        plain = PlainServer((a.bind, a.ca_port), CaHandler)
    except OSError as e:
        sys.exit('web: cannot listen on %s port %d or %d: %s' % (a.bind, a.port, a.ca_port, e))
    tls.context = context
    port, ca_port = tls.server_address[1], plain.server_address[1]
    addresses = a.address if a.address is not None else lan_addresses()
    if a.bind not in ('0.0.0.0', '::', ''):
        addresses = [a.bind]
    game_urls = ['https://%s:%d/' % (ip, port) for ip in addresses]
    finger = fingerprint(ca_pem)
    CaHandler.certificate = ca_pem
    CaHandler.guide = guide_page(game_urls or ['https://localhost:%d/' % port],
                                 'http://%s:%d/%s' % ((addresses or ['localhost'])[0], ca_port, CA_FILE), finger)

    print('web: the game on this machine: https://localhost:%d/' % port)
    for ip, url in zip(addresses, game_urls):
        print('web: on a phone on the same network: %s' % url)
        print('web:   (trust this machine once, from the phone: http://%s:%d/)' % (ip, ca_port))
    print('web: certificate authority fingerprint (SHA-256): %s' % finger)
    print('web: certificate page on this machine: http://localhost:%d/ (Ctrl-C stops the server)' % ca_port)
    sys.stdout.flush()

    threading.Thread(target=plain.serve_forever, daemon=True).start()
    try:
        tls.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        tls.server_close()
        plain.server_close()


if __name__ == '__main__':
    main()
