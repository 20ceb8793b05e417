#!/usr/bin/env python3
"""Serves the page folder until Ctrl-C, logging each request; scripts/serve-web runs it.

Usage: serve.py --dir FOLDER [--host ADDRESS] [--port PORT] [--cert CERT.pem --key KEY.pem]
"""

import argparse
import errno
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_server import PageServer  # noqa: E402


def main(argv):
    parser = argparse.ArgumentParser(description="Serves the browser build's page folder.")
    parser.add_argument("--dir", required=True, help="the folder to serve")
    parser.add_argument("--host", default="127.0.0.1", help="the address to listen on")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--cert", help="a PEM certificate: serve HTTPS")
    parser.add_argument("--key", help="the certificate's PEM private key")
    parser.add_argument("--serve-root",
                        help="the project's folder, whose folders a scenario played in the page "
                             "may have served on 127.0.0.1 (its `serve`)")
    args = parser.parse_args(argv)
    if (args.cert is None) != (args.key is None):
        parser.error("--cert and --key go together")
    try:
        server = PageServer(args.dir, args.host, args.port, args.cert, args.key, quiet=False,
                            serve_root=args.serve_root)
    except OSError as e:
        if e.errno == errno.EADDRINUSE:
            print("serve-web: port {} is taken (another server?): choose another with --port"
                  .format(args.port), file=sys.stderr)
        else:
            print("serve-web: cannot serve {} on {}:{}: {}".format(
                args.dir, args.host, args.port, e), file=sys.stderr)
        return 1
    print("Serving {} at {} (Ctrl-C stops)".format(args.dir, server.url), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
