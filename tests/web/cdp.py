"""A small client of Chromium's DevTools protocol: one websocket, commands
answered in order, events kept for whoever waits for them. Standard library
only; every wait has a deadline."""
import base64
import json
import os
import socket
import struct
import time
import urllib.parse


class CdpError(Exception):
    pass


class WebSocket:
    def __init__(self, url, timeout):
        u = urllib.parse.urlparse(url)
        self.sock = socket.create_connection((u.hostname, u.port), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        req = ('GET %s HTTP/1.1\r\nHost: %s:%d\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n'
               'Sec-WebSocket-Key: %s\r\nSec-WebSocket-Version: 13\r\n\r\n') % (u.path, u.hostname, u.port, key)
        self.sock.sendall(req.encode())
        head = b''
        while b'\r\n\r\n' not in head:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise CdpError('the browser closed the connection during the handshake')
            head += chunk
        status, _, rest = head.partition(b'\r\n\r\n')
        if b' 101 ' not in status.split(b'\r\n')[0]:
            raise CdpError('websocket handshake refused: %r' % status.split(b'\r\n')[0])
        self.buf = rest

    def _read(self, n):
        while len(self.buf) < n:
            chunk = self.sock.recv(1 << 20)
            if not chunk:
                raise CdpError('the browser closed the connection')
            self.buf += chunk
        out, self.buf = self.buf[:n], self.buf[n:]
        return out

    def send(self, text):
        data = text.encode()
        head = bytearray([0x81])
        n = len(data)
        if n < 126:
            head.append(0x80 | n)
        elif n < 1 << 16:
            head.append(0x80 | 126)
            head += struct.pack('>H', n)
        else:
            head.append(0x80 | 127)
            head += struct.pack('>Q', n)
        mask = os.urandom(4)
        head += mask
        self.sock.sendall(bytes(head) + bytes(b ^ mask[i % 4] for i, b in enumerate(data)))

    def recv(self):
        message = b''
        while True:
            b0, b1 = self._read(2)
            n = b1 & 0x7F
            if n == 126:
                n = struct.unpack('>H', self._read(2))[0]
            elif n == 127:
                n = struct.unpack('>Q', self._read(8))[0]
            payload = self._read(n)
            opcode = b0 & 0x0F
            if opcode == 8:
                raise CdpError('the browser closed the connection')
            if opcode in (9, 10):  # ping, pong
                continue
            message += payload
            if b0 & 0x80:
                return message.decode()

    def close(self):
        try:
            self.sock.close()
        except OSError:
            pass


class Page:
    """One page target: send() waits for the answer; events are queued."""

    def __init__(self, ws_url, timeout=30):
        self.ws = WebSocket(ws_url, timeout)
        self.next_id = 0
        self.events = []

    def send(self, method, timeout=30, **params):
        self.next_id += 1
        mine = self.next_id
        self.ws.send(json.dumps({'id': mine, 'method': method, 'params': params}))
        deadline = time.monotonic() + timeout
        while True:
            self.ws.sock.settimeout(max(0.1, deadline - time.monotonic()))
            try:
                msg = json.loads(self.ws.recv())
            except socket.timeout:
                raise CdpError('%s: no answer in %d s' % (method, timeout))
            if msg.get('id') == mine:
                if 'error' in msg:
                    raise CdpError('%s: %s' % (method, msg['error'].get('message')))
                return msg.get('result', {})
            if 'method' in msg:
                self.events.append(msg)

    def pump(self, seconds):
        """Collects events for up to `seconds`."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.ws.sock.settimeout(max(0.05, deadline - time.monotonic()))
            try:
                msg = json.loads(self.ws.recv())
            except socket.timeout:
                return
            if 'method' in msg:
                self.events.append(msg)

    def evaluate(self, expression, timeout=30):
        r = self.send('Runtime.evaluate', timeout=timeout, expression=expression, awaitPromise=True,
                      returnByValue=True)
        if 'exceptionDetails' in r:
            raise CdpError('page script failed: %s' % r['exceptionDetails'].get('exception', {}).get(
                'description', r['exceptionDetails'].get('text')))
        return r.get('result', {}).get('value')

    def console_lines(self):
        """Text of every console message so far (Runtime.enable first)."""
        out = []
        for e in self.events:
            if e['method'] == 'Runtime.consoleAPICalled':
                out.append(' '.join(str(a.get('value', a.get('description', ''))) for a in e['params']['args']))
            elif e['method'] == 'Runtime.exceptionThrown':
                d = e['params']['exceptionDetails']
                out.append('exception: ' + d.get('exception', {}).get('description', d.get('text', '')))
        return out

    def close(self):
        self.ws.close()
