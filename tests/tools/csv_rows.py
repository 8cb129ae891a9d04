#!/usr/bin/python3
"""Reads a CSV file the way a spreadsheet user's tools do (Python's csv module) and prints its
rows as JSON, so the comment export can be checked by a reader other than its writer.

Usage: csv_rows.py FILE ENCODING
"""
import csv
import json
import sys

with open(sys.argv[1], encoding=sys.argv[2], newline="") as f:
    print(json.dumps(list(csv.reader(f))))
