#!/usr/bin/python3
"""Serves the web build's folder on 127.0.0.1 (make serve-web).

    serve.py DIR [PORT] [--rules FILE]
        PORT 0 picks a free one; the first line printed is
        "serving http://127.0.0.1:PORT/". For the tests, FILE (read again at
        every request, absent: no rules) names packs to refuse or to send
        late: {"refuse": ["findit"], "slow": {"train": 1.5}} (seconds).
"""
import functools
import http.server
import json
import os
import sys
import time


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript',
                      '.mp3': 'audio/mpeg', '.json': 'application/json', '.txt': 'text/plain',
                      '.webmanifest': 'application/manifest+json', '.pack': 'application/octet-stream'}

    rules = None

    def send_head(self):
        rules = {}
        if self.rules and os.path.exists(self.rules):
            with open(self.rules) as f:
                rules = json.load(f)
        name = self.path.split('?')[0]
        if name.startswith('/packs/'):
            pack = name[len('/packs/'):].split('.')[0]
            if pack in rules.get('refuse', []):
                self.send_error(503, 'refused for the test')
                return None
            time.sleep(rules.get('slow', {}).get(pack, 0))
        return super().send_head()

    def end_headers(self):
        # A rebuilt app is picked up on reload.
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_message(self, *args):
        pass


def main():
    argv = sys.argv[1:]
    if '--rules' in argv:
        i = argv.index('--rules')
        Handler.rules = argv[i + 1]
        del argv[i:i + 2]
    folder = argv[0]
    port = int(argv[1]) if len(argv) > 1 else 8031
    handler = functools.partial(Handler, directory=folder)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)
    print('serving http://127.0.0.1:%d/' % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
