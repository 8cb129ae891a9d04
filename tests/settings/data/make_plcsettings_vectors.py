#!/usr/bin/env python3
"""Writes the expected serialized forms of two PLC parameter records as hex files.

Independent of the C++ writer: it follows the offset table of the serialized form
(little-endian; u8/u16/i32 are 1, 2, 4 bytes; floats IEEE 754 single precision).

  plcsettings_default.hex  the record of a new project (900 bytes)
  plcsettings_filled.hex   every field given a distinct value, three passwords set

The filled record's values are the formulas of tst_plcsettingsstream.cpp (filledSettings()).
Run: python3 make_plcsettings_vectors.py   (writes next to this script)
"""
import os
import struct


def u8(v):
    return struct.pack('<B', v)


def u16(v):
    return struct.pack('<H', v)


def i32(v):
    return struct.pack('<i', v)


def f32(v):
    return struct.pack('<f', v)


def password(text):
    data = text.encode('latin-1', errors='replace')
    return u8(len(data)) + data


def channel(c):
    return u8(c['enabled']) + u8(c['mode']) + u16(c['max']) + u16(c['min']) + u8(c['sampling']) + u16(c['dreg'])


def record(r):
    out = b''
    for port in (r['com0'], r['com1']):
        out += u8(port['baud']) + u8(port['data']) + u8(port['stop']) + u8(port['parity'])
    out += u8(r['com0']['station'])                    # 8
    out += u16(r['usbTimeout'])                        # 9
    out += u8(r['uploadEnabled'])                      # 11
    out += password(r['uploadPassword'])               # 12
    out += u8(r['com0']['protocol']) + u8(r['com1']['protocol'])
    out += u8(r['downloadEnabled']) + password(r['downloadPassword'])
    out += u8(r['monitorEnabled']) + password(r['monitorPassword'])
    out += u8(r['filterEnabled']) + u16(r['filterTime'])
    k = r['keep']
    for name in ('MStart', 'MLength', 'SStart', 'SLength', 'DStart', 'DLength', 'CStart', 'CLength'):
        out += u16(k[name])
    out += i32(4)
    for c in r['ai'][:4]:
        out += channel(c)
    out += i32(4)
    for c in r['ao']:
        out += u8(c['enabled']) + u16(c['max']) + u16(c['min']) + u8(c['mode'])
    out += u8(r['expansionEnabled'])
    for m in r['slots']:
        out += u8(m['enabled']) + u8(m['kind'])
    out += u8(r['com0']['buffer']) + u8(r['com1']['buffer'])
    out += u16(r['keepOnDownload'])
    out += u16(r['com0']['timeout']) + u16(r['com1']['timeout'])
    for m in r['slots']:
        out += u8(m['inputType']) + u8(m['inputRange']) + u8(m['filterCoefficient'])
        out += f32(m['compensation']) + u16(m['filterTime'])
    out += i32(4)
    for c in r['ai'][4:]:
        out += channel(c)
    out += i32(4)
    for c in r['ao']:
        out += u16(c['dreg'])
    out += i32(8)
    for m in r['slots']:
        out += i32(len(m['inputs']))
        for c in m['inputs']:
            out += channel(c)
        out += i32(len(m['outputs']))
        for c in m['outputs']:
            out += channel(c)
    out += u8(r['com1']['station'])
    return out


def chan(enabled, mode, mx, mn, sampling, dreg):
    return dict(enabled=enabled, mode=mode, max=mx, min=mn, sampling=sampling, dreg=dreg)


def default_record():
    port = dict(baud=1, data=0, stop=0, parity=0, protocol=0, buffer=0, timeout=20, station=1)
    slot = dict(enabled=0, kind=0, filterCoefficient=0, inputType=0, inputRange=0, compensation=0.0,
                filterTime=0, inputs=[chan(0, 0, 65535, 0, 0, 1000)] * 4,
                outputs=[chan(0, 0, 65535, 0, 0, 1000)] * 4)
    return dict(com0=port, com1=dict(port), usbTimeout=50, uploadEnabled=0, uploadPassword='',
                downloadEnabled=0, downloadPassword='', monitorEnabled=0, monitorPassword='',
                filterEnabled=1, filterTime=64,
                keep=dict(MStart=0, MLength=496, SStart=0, SLength=400, CStart=0, CLength=100,
                          DStart=0, DLength=2032),
                keepOnDownload=0, ai=[chan(0, 0, 65535, 0, 0, 1000)] * 8,
                ao=[chan(0, 0, 65535, 0, 0, 2000)] * 4, expansionEnabled=0, slots=[slot] * 8)


def filled_record():
    com0 = dict(baud=2, data=3, stop=1, parity=2, protocol=1, buffer=1, timeout=0x1234, station=7)
    com1 = dict(baud=4, data=5, stop=6, parity=7, protocol=2, buffer=9, timeout=0x2345, station=0x80)
    ai = [chan(i % 2, i + 1, 60000 + i, 100 + i, i % 4, 500 + i) for i in range(8)]
    ao = [chan(1, 10 + i, 50000 + i, 200 + i, 0, 3000 + i) for i in range(4)]
    slots = []
    for k in range(8):
        slots.append(dict(
            enabled=k % 2, kind=k + 3, filterCoefficient=k % 4, inputType=k % 2,
            inputRange=(k + 1) % 2, compensation=1.5 + k, filterTime=k,
            inputs=[chan(1, j, 40000 + 10 * k + j, 10 * k + j, j, 1000 + 10 * k + j) for j in range(4)],
            outputs=[chan(0, j + 1, 30000 + 10 * k + j, 20 * k + j, 3 - j, 2000 + 10 * k + j)
                     for j in range(4)]))
    return dict(com0=com0, com1=com1, usbTimeout=0x3456, uploadEnabled=1, uploadPassword='abc',
                downloadEnabled=1, downloadPassword='XY\u00e9', monitorEnabled=1, monitorPassword='m',
                filterEnabled=0, filterTime=0x0200,
                keep=dict(MStart=1, MLength=2, SStart=3, SLength=4, CStart=5, CLength=6,
                          DStart=7, DLength=8),
                keepOnDownload=1, ai=ai, ao=ao, expansionEnabled=1, slots=slots)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, rec in (('plcsettings_default.hex', default_record()),
                      ('plcsettings_filled.hex', filled_record())):
        data = record(rec)
        with open(os.path.join(here, name), 'w') as f:
            for off in range(0, len(data), 32):
                f.write(data[off:off + 32].hex() + '\n')
        print(name, len(data), 'bytes')


if __name__ == '__main__':
    main()
