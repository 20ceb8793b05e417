#!/usr/bin/env python3
"""Validates scene files against the JSON Schema that `rodovia schema` prints.

Usage: python3 tools/validate_scenes.py SCHEMA SCENE... [--reject SCENE...]

Scenes before --reject must be valid; scenes after it must be refused. Exits 1 with a message
naming each file that goes the wrong way, so the schema and the scene loader cannot drift apart.
"""

import json
import sys

import jsonschema


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[0], encoding="utf-8") as f:
        schema = json.load(f)
    validator = jsonschema.Draft202012Validator(schema)
    failures = 0
    must_pass = True
    for path in argv[1:]:
        if path == "--reject":
            must_pass = False
            continue
        with open(path, encoding="utf-8") as f:
            scene = json.load(f)
        errors = sorted(validator.iter_errors(scene), key=lambda e: list(e.absolute_path))
        if must_pass and errors:
            failures += 1
            for e in errors[:5]:
                where = "/" + "/".join(str(p) for p in e.absolute_path)
                print("{}: {}: {}".format(path, where, e.message[:200]), file=sys.stderr)
        elif not must_pass and not errors:
            failures += 1
            print("{}: the schema accepts a scene that the game refuses".format(path),
                  file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
