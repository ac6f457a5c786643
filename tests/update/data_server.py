#!/usr/bin/python3
"""A data server for the download tests, on 127.0.0.1 only.

Serves the tree <root>/stkdata/<yyyymm>/<yyyymmdd>.txt that a test generates:
  * HTTP: the months page, the month pages and the day files, twice (two hosts);
  * FTP: the same tree under /stkdata in active mode, with the test account;
  * an FTP "proxy" that serves the same tree but accepts only the login
    "<user>@<host>" of a user-style firewall.
A folder named "noends" lists as one line of 20 MB without a line break.
Every request is appended to <root>/requests.log as "<server> <request>".
<root>/rules.json, read at every request, bends the HTTP answers:
  {"pages": {"<path?query>": "<body>"}, "status": {"<path>": 500},
   "slow": ["<path>"], "endless": ["<path>"], "trickle": ["<path>"],
   "oversized": ["<path>"], "two_lengths": ["<path>"],
   "raw": {"<path>": {"status": 204, "body": "<text>", "encoding": "gzip", "length": 5,
                      "lines": 2, "range": true, "keep_open": true,
                      "status_line": "HTTP/1.1  404 Not Found", "header_line": 8388608,
                      "header_lines": 25165824}}}
(endless: a body without end; trickle: two bytes a second; oversized: a body
announced as 17 MB; two_lengths: the whole body announced twice, as 9 bytes and
as its length; raw: an answer of the given status (200 unless given), with the
given body (the served file's unless given, or its first "lines" lines),
compressed as "gzip" or "deflate" and announced as such, its Content-Length off
by "length" bytes or left out ("length": "none"), with "range" a
"Content-Range: bytes 0-<last>/<the served file's length>" for what is sent, the
connection closed after it unless "keep_open", which keeps it open until the
client closes it, "status_line" sent as the status line in place of the status,
"header_line" bytes of one header line and "header_lines" bytes of short header
lines before the others), and the FTP answers of both FTP servers:
  {"ftp_silent": ["<command and argument>"], "ftp_trickle": ["<file name>"],
   "ftp_refused": ["<command and argument>"], "ftp_hangup": ["<command and argument>"],
   "ftp_size": {"<file name>": <bytes off>}, "ftp_greeting": "<reply>",
   "ftp_reply": {"<command and argument>": "<reply>"}, "ftp_cut": {"<file name>": <lines>},
   "ftp_listing": {"<folder>": ["<line>"]}}
(ftp_silent: a command the server never answers, keeping the connection open; a
listing names its folder, "LIST /stkdata/<yyyymm>", since the client sends LIST
without an argument in the folder it changed to;
ftp_trickle: a file whose RETR sends one byte every half second;
ftp_refused: a command answered "550";
ftp_hangup: a command answered "150", after which the server closes the
connection without making the data connection;
ftp_size: SIZE answered with the file's size off by that many bytes, as for a
file that grows or shrinks after SIZE;
ftp_greeting: the reply in place of the "220" greeting, after which the server
closes the connection; an empty text closes it without a word;
ftp_reply: a command answered with that reply ("502 ..." to SIZE, "451 ..." to RETR);
ftp_cut: a file whose RETR sends only its first lines, its listing still giving its length;
ftp_listing: the lines a folder ("/stkdata/<yyyymm>") lists in place of its files.)
Ports are chosen free by the system; the line "READY http1=.. http2=.. ftp=.. proxy=.."
on standard output tells the test where the servers listen. Ends when standard
input closes (the test ends or dies) or after --lifetime seconds.
"""

import argparse
import gzip
import logging
import http.server
import json
import os
import sys
import threading
import time
import zlib

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.ioloop import IOLoop
from pyftpdlib.servers import ThreadedFTPServer

ROOT = ""
LOG_LOCK = threading.Lock()


def log(server, text):
    with LOG_LOCK:
        with open(os.path.join(ROOT, "requests.log"), "a", encoding="utf-8") as f:
            f.write(f"{server} {text}\n")


def rules():
    try:
        with open(os.path.join(ROOT, "rules.json"), encoding="utf-8") as f:
            return json.load(f)
    except FileNotFoundError:
        return {}


def data_dir():
    return os.path.join(ROOT, "stkdata")


def months_body():
    months = sorted(m for m in os.listdir(data_dir()) if os.path.isdir(os.path.join(data_dir(), m)))
    return "".join(m + "#" for m in months)


def month_body(month):
    folder = os.path.join(data_dir(), month)
    if not os.path.isdir(folder):
        return ""
    return "".join(n + "#" for n in sorted(os.listdir(folder)))


def make_http_handler(tag):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def answer(self, status, body):
            self.send_response(status)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def do_GET(self):
            log(tag, self.path)
            r = rules()
            if self.path in r.get("endless", []):
                self.send_without_end(b"x" * 65536, 0)
                return
            if self.path in r.get("trickle", []):
                self.send_without_end(b"xx", 1.0)
                return
            if self.path in r.get("oversized", []):
                self.send_without_end(b"x" * 65536, 0, 17 * 1024 * 1024)
                return
            if self.path in r.get("two_lengths", []):
                self.send_two_lengths()
                return
            if self.path in r.get("raw", {}):
                self.send_raw(r["raw"][self.path])
                return
            if self.path in r.get("status", {}):
                self.answer(r["status"][self.path], b"server error page")
                return
            if self.path in r.get("pages", {}):
                self.answer(200, r["pages"][self.path].encode("latin-1"))
                return
            if self.path == "/quorvia/stkyymm.asp":
                self.answer(200, months_body().encode())
                return
            prefix = "/quorvia/stkyymmdd.asp?gyymm="
            if self.path.startswith(prefix):
                self.answer(200, month_body(self.path[len(prefix):]).encode())
                return
            if self.path.startswith("/stkdata1/"):
                relative = self.path[len("/stkdata1/"):]
                target = os.path.realpath(os.path.join(data_dir(), relative))
                if target.startswith(os.path.realpath(data_dir()) + os.sep) and os.path.isfile(target):
                    with open(target, "rb") as f:
                        body = f.read()
                    if self.path in r.get("slow", []):
                        self.send_slowly(body)
                    else:
                        self.answer(200, body)
                    return
            self.answer(404, b"not found")

        def send_without_end(self, piece, pause, length=None):
            # Until the client gives up.
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            if length is not None:
                self.send_header("Content-Length", str(length))
            self.send_header("Connection", "close")
            self.end_headers()
            self.close_connection = True
            try:
                while True:
                    self.wfile.write(piece)
                    self.wfile.flush()
                    if pause:
                        time.sleep(pause)
            except (BrokenPipeError, ConnectionResetError, OSError):
                pass

        def served_file(self):
            relative = self.path[len("/stkdata1/"):]
            with open(os.path.join(data_dir(), relative), "rb") as f:
                return f.read()

        def send_raw(self, answer):
            whole = answer["body"].encode("latin-1") if "body" in answer else self.served_file()
            body = whole
            if "lines" in answer:
                body = b"".join(whole.splitlines(keepends=True)[: answer["lines"]])
            encoding = answer.get("encoding")
            if encoding == "gzip":
                body = gzip.compress(body)
            elif encoding == "deflate":
                body = zlib.compress(body)
            if "status_line" in answer:
                self.wfile.write(answer["status_line"].encode("latin-1") + b"\r\n")
            else:
                self.send_response(answer.get("status", 200))
            self.send_header("Content-Type", "text/plain")
            if "header_line" in answer:
                self.send_header("X-Long", "x" * answer["header_line"])
            if "header_lines" in answer:
                for i in range(answer["header_lines"] // 100):  # "X-Short: xx..\r\n", 100 bytes
                    self.send_header("X-Short", "x" * 89)
            if encoding:
                self.send_header("Content-Encoding", encoding)
            length = answer.get("length", 0)
            if length != "none":
                self.send_header("Content-Length", str(len(body) + length))
            if answer.get("range"):
                self.send_header("Content-Range", f"bytes 0-{len(body) - 1}/{len(whole)}")
            if not answer.get("keep_open"):
                self.send_header("Connection", "close")
            self.close_connection = True
            try:
                self.end_headers()
                self.wfile.write(body)
            except (BrokenPipeError, ConnectionResetError):
                return  # a client that refused the headers
            if answer.get("keep_open"):
                # As a server that ignores "Connection: close": open until the client goes.
                self.wfile.flush()
                self.connection.settimeout(90)
                try:
                    while self.connection.recv(4096):
                        pass
                except OSError:
                    pass

        def send_two_lengths(self):
            relative = self.path[len("/stkdata1/"):]
            with open(os.path.join(data_dir(), relative), "rb") as f:
                body = f.read()
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", "9")
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Connection", "close")
            self.end_headers()
            self.close_connection = True
            self.wfile.write(body)

        def send_slowly(self, body):
            # A byte every tenth of a second, for at most twenty seconds.
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(body) + 200))
            self.end_headers()
            try:
                for i in range(200):
                    self.wfile.write(b" ")
                    self.wfile.flush()
                    time.sleep(0.1)
                self.wfile.write(body)
            except (BrokenPipeError, ConnectionResetError):
                pass

    return Handler


class TrickleFile:
    """A file read one byte every half second, as a stalling server sends it."""

    def __init__(self, path):
        self._file = open(path, "rb")
        self.name = path
        self.closed = False

    def read(self, size=-1):
        time.sleep(0.5)
        return self._file.read(1)

    def seek(self, *args):
        return self._file.seek(*args)

    def tell(self):
        return self._file.tell()

    def close(self):
        self.closed = True
        self._file.close()


class CutFile(TrickleFile):
    """A file of which only the first lines are read."""

    def __init__(self, path, lines):
        super().__init__(path)
        with open(path, "rb") as f:
            self._left = len(b"".join(f.read().splitlines(keepends=True)[:lines]))

    def read(self, size=-1):
        if size < 0 or size > self._left:
            size = self._left
        data = self._file.read(size)
        self._left -= len(data)
        return data


class TrickleFS(AbstractedFS):
    """Files named in the rules' "ftp_trickle" come two bytes a second, those in
    "ftp_cut" only in part."""

    def open(self, filename, mode):
        name = os.path.basename(filename)
        if "r" in mode and name in rules().get("ftp_trickle", []):
            return TrickleFile(filename)
        if "r" in mode and name in rules().get("ftp_cut", {}):
            return CutFile(filename, rules()["ftp_cut"][name])
        return super().open(filename, mode)


class DosListingFS(TrickleFS):
    """Listings in the "<DIR>" style of the data server."""

    def format_list(self, basedir, listing, ignore_err=True):
        if os.path.basename(basedir.rstrip("/")) == "noends":
            # A listing line that never ends: 20 MB without a line break.
            for i in range(320):
                yield b"x" * 65536
            return
        lines = rules().get("ftp_listing", {}).get(self.fs2ftp(basedir))
        if lines is not None:
            for line in lines:
                yield (line + "\r\n").encode("utf8")
            return
        for name in listing:
            path = os.path.join(basedir, name)
            try:
                st = self.lstat(path)
            except OSError:
                if ignore_err:
                    continue
                raise
            stamp = time.strftime("%m-%d-%y  %I:%M%p", time.localtime(st.st_mtime))
            if self.isdir(path):
                line = f"{stamp}       <DIR>          {name}\r\n"
            else:
                line = f"{stamp}       {st.st_size:>14} {name}\r\n"
            yield line.encode("utf8", self.cmd_channel.unicode_errors)


def make_ftp_handler(tag, listing_style):
    class Handler(FTPHandler):
        def pre_process_command(self, line, cmd, arg):
            request = f"{cmd} {arg or ''}".strip()
            if cmd in ("USER", "CWD", "LIST", "RETR", "PORT", "EPRT", "PASV", "EPSV", "TYPE"):
                log(tag, request)
            r = rules()

            def named(rule):
                names = r.get(rule, [])
                return request in names or (cmd == "LIST" and not arg and f"LIST {self.fs.cwd}" in names)

            if named("ftp_silent"):
                return  # never answered: the client has to give up by itself
            if named("ftp_refused"):
                self.respond("550 No such file or directory.")
                return
            if request in r.get("ftp_reply", {}):
                self.respond(r["ftp_reply"][request])
                return
            if cmd == "SIZE":
                self.sized = arg  # curl asks a file's size before its data connection
                off = r.get("ftp_size", {}).get(os.path.basename(arg))
                if off is not None:
                    self.respond(f"213 {os.path.getsize(self.fs.ftp2fs(arg)) + off}")
                    return
            if cmd in ("PORT", "EPRT") and self.hangs_up(r):
                # The data connection is never made: the server hangs up after "150".
                self.respond("200 Active data connection established.")
                return
            if named("ftp_hangup"):
                self.respond("150 File status okay. About to open data connection.")
                self.close_when_done()
                return
            return super().pre_process_command(line, cmd, arg)

        def handle(self):
            greeting = rules().get("ftp_greeting")
            if greeting is None:
                return super().handle()
            if greeting:
                self.respond(greeting)
                self.close_when_done()
            else:
                self.close()

        def hangs_up(self, r):
            names = r.get("ftp_hangup", [])
            return f"LIST {self.fs.cwd}" in names or f"RETR {getattr(self, 'sized', '')}" in names

    Handler.permit_foreign_addresses = False
    Handler.abstracted_fs = DosListingFS if listing_style == "dos" else TrickleFS
    return Handler


def start_ftp(tag, user, password, listing_style):
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, ROOT, perm="elr")
    handler = make_ftp_handler(tag, listing_style)
    handler.authorizer = authorizer
    # Each server runs its own loop: pyftpdlib's shared one is not for two threads.
    server = ThreadedFTPServer(("127.0.0.1", 0), handler, ioloop=IOLoop())
    port = server.address[1]
    threading.Thread(target=server.serve_forever, kwargs={"timeout": 0.5, "handle_exit": False}, daemon=True).start()
    return port


def start_http(tag):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_http_handler(tag))
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


def main():
    global ROOT
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--listing", choices=["dos", "unix"], default="dos")
    parser.add_argument("--lifetime", type=float, default=300)
    args = parser.parse_args()
    ROOT = os.path.realpath(args.root)
    logging.getLogger("pyftpdlib").setLevel(logging.WARNING)

    http1 = start_http("http1")
    http2 = start_http("http2")
    ftp = start_ftp("ftp", args.user, args.password, args.listing)
    # The proxy's account: what a user-style firewall is told, "<user>@<host>[:<port>]".
    proxy = start_ftp("proxy", f"{args.user}@127.0.0.1:{ftp}", args.password, args.listing)
    print(f"READY http1={http1} http2={http2} ftp={ftp} proxy={proxy}", flush=True)

    deadline = threading.Timer(args.lifetime, lambda: os._exit(0))
    deadline.daemon = True
    deadline.start()
    sys.stdin.read()  # the test closes the pipe when it is done
    os._exit(0)


if __name__ == "__main__":
    main()
