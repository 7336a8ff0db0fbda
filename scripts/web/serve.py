#!/usr/bin/python3
"""Serves the web build's folder on 127.0.0.1 (make serve-web).

    serve.py DIR [PORT]    PORT 0 picks a free one; the first line printed
                           is "serving http://127.0.0.1:PORT/"
"""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript',
                      '.mp3': 'audio/mpeg', '.json': 'application/json', '.txt': 'text/plain'}

    def end_headers(self):
        # A rebuilt app is picked up on reload.
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_message(self, *args):
        pass


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8031
    handler = functools.partial(Handler, directory=folder)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)
    print('serving http://127.0.0.1:%d/' % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
