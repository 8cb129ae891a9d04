#!/usr/bin/python3
"""Independent reader and writer of the IDE's project stream (a Qt 4.6 data stream, version 12,
little-endian), written from the format description and not from the IDE's code.

  project_stream.py check FILE      decode a new default project section by section and check
                                    every field against the values a new project must have
  project_stream.py versions FILE DIR
                                    from the new project FILE, write the same project as streams
                                    of versions 3 to 20 (DIR/v<N>.tvp), in the layout each version
                                    has; version 7 twice, once for each open route of the PLC
                                    parameter record (DIR/v7_dialog.tvp, DIR/v7_startup.tvp)

Colours and fonts are read with PyQt5's QDataStream in the same stream version.
"""

import struct
import sys

from PyQt5.QtCore import QBuffer, QByteArray, QDataStream, QIODevice
from PyQt5.QtGui import QColor, QFont

CURRENT_VERSION = 20
DEFAULT_NETWORKS = 16
ROW_CELLS = 10
NULL_CELL = 3
NO_OPERAND_KIND = 48201
D_KIND = 40000
M_KIND = 30000

# The system-register notes every new project carries, by address.
D_NOTE_ADDRESSES = (list(range(5952, 5968)) + list(range(8060, 8080)) + list(range(8092, 8096))
                    + list(range(8108, 8112)) + list(range(8124, 8128)) + [8140, 8142, 8144, 8146]
                    + list(range(8173, 8178)))
M_NOTE_ADDRESSES = (list(range(7488, 7504)) + [8051, 8052, 8054] + list(range(8070, 8074))
                    + list(range(8086, 8090)) + list(range(8102, 8106)) + list(range(8118, 8122))
                    + list(range(8134, 8138)) + list(range(8150, 8184)))
NOTE_SAMPLES = {
    (D_KIND, 5952): '系统使用寄存器(readonly)',
    (D_KIND, 8068): 'X10滤波时间(0~32767ms)',
    (D_KIND, 8077): 'Y1原点回归加减速时间',
    (D_KIND, 8146): 'Y3的32位脉冲累积计数',
    (D_KIND, 8174): '中断定时器1设定值,设定值范围1~32767ms',
    (D_KIND, 8175): '扫描周期(readonly)',
    (M_KIND, 8054): '高速计数器C254倍频设置(1-四倍频,0-一倍频)',
    (M_KIND, 8150): '第一个扫描周期接通,接通一个扫描周期(readonly)',
    (M_KIND, 8183): 'COM1接收完成',
}


class StreamError(Exception):
    pass


class Reader:
    def __init__(self, data, pos=0):
        self.data = data
        self.pos = pos

    def take(self, n):
        if n < 0 or self.pos + n > len(self.data):
            raise StreamError('stream ends at %d, %d bytes wanted' % (self.pos, n))
        b = self.data[self.pos:self.pos + n]
        self.pos += n
        return b

    def unpack(self, fmt):
        return struct.unpack('<' + fmt, self.take(struct.calcsize('<' + fmt)))[0]

    def i8(self): return self.unpack('b')
    def u8(self): return self.unpack('B')
    def i16(self): return self.unpack('h')
    def u16(self): return self.unpack('H')
    def i32(self): return self.unpack('i')
    def u32(self): return self.unpack('I')
    def f32(self): return self.unpack('f')

    def boolean(self):
        return self.u8() != 0

    def qstring(self):
        n = self.u32()
        if n == 0xFFFFFFFF:
            return None
        if n % 2:
            raise StreamError('odd string byte count %d at %d' % (n, self.pos - 4))
        return self.take(n).decode('utf-16-le')

    def qt_value(self, cls):
        """A QColor or QFont in the stream's own form, read by Qt itself."""
        buf = QBuffer()
        buf.setData(QByteArray(self.data[self.pos:]))
        buf.open(QIODevice.ReadOnly)
        ds = QDataStream(buf)
        ds.setVersion(12)
        ds.setByteOrder(QDataStream.LittleEndian)
        value = cls()
        ds >> value
        if ds.status() != QDataStream.Ok:
            raise StreamError('%s unreadable at %d' % (cls.__name__, self.pos))
        self.pos += buf.pos()
        return value


def qstring_bytes(text):
    if text is None:
        return struct.pack('<I', 0xFFFFFFFF)
    raw = text.encode('utf-16-le')
    return struct.pack('<I', len(raw)) + raw


# --- records of other owners, as far as the project stream carries them -------------------

def read_cell(r):
    cell = {'type': r.i32(), 'code': r.i32()}
    if cell['type'] == 4:
        cell['compare'] = r.i32()
    cell['name'] = r.qstring()
    cell['pos'] = (r.i32(), r.i32())
    cell['positionId'] = r.i32()
    cell['column'] = r.i32()
    cell['down'] = r.boolean()
    cell['up'] = r.boolean()
    n = r.i32()
    cell['operands'] = []
    if n == 0:
        cell['placeholder'] = (r.i32(), r.qstring())
    for _ in range(max(n, 0)):
        cell['operands'].append((r.i32(), r.qstring()))
    return cell


def read_program_body(r, networks):
    body = []
    for _ in range(networks):
        rows = r.i32()
        if not 1 <= rows <= 1000:
            raise StreamError('row count %d at %d' % (rows, r.pos - 4))
        body.append([[read_cell(r) for _ in range(ROW_CELLS)] for _ in range(rows)])
    return body


def read_password(r):
    n = r.u8()
    return r.take(n).decode('latin-1')


def read_channel(r):
    return {'enabled': r.u8(), 'mode': r.u8(), 'max': r.u16(), 'min': r.u16(),
            'sampling': r.u8(), 'd': r.u16()}


def read_output_channel(r):
    return {'enabled': r.u8(), 'max': r.u16(), 'min': r.u16(), 'mode': r.u8()}


def read_plc_settings(r):
    """The current (version 20) form of the PLC parameter record."""
    start = r.pos
    s = {}
    s['com0'] = [r.u8() for _ in range(4)]
    s['com1'] = [r.u8() for _ in range(4)]
    s['com0Station'] = r.u8()
    s['usbTimeout'] = r.u16()
    s['uploadFlag'] = r.u8()
    s['uploadPassword'] = read_password(r)
    s['com0Protocol'] = r.u8()
    s['com1Protocol'] = r.u8()
    s['downloadFlag'] = r.u8()
    s['downloadPassword'] = read_password(r)
    s['monitorFlag'] = r.u8()
    s['monitorPassword'] = read_password(r)
    s['filterFlag'] = r.u8()
    s['filterTime'] = r.u16()
    s['ranges'] = {k: (r.u16(), r.u16()) for k in 'MSDC'}
    s['inputCount'] = r.i32()
    s['ai'] = [read_channel(r) for _ in range(s['inputCount'])]
    s['outputCount'] = r.i32()
    s['ao'] = [read_output_channel(r) for _ in range(s['outputCount'])]
    s['expansion'] = r.u8()
    s['slots'] = [(r.u8(), r.u8()) for _ in range(8)]
    s['buffers'] = (r.u8(), r.u8())
    s['keepOnDownload'] = r.u16()
    s['timeouts'] = (r.u16(), r.u16())
    s['slotParams'] = [(r.u8(), r.u8(), r.u8(), r.f32(), r.u16()) for _ in range(8)]
    s['inputCount2'] = r.i32()
    s['ai2'] = [read_channel(r) for _ in range(s['inputCount2'])]
    s['outputCount2'] = r.i32()
    s['aoD'] = [r.u16() for _ in range(s['outputCount2'])]
    s['slotCount'] = r.i32()
    s['slotLists'] = []
    for _ in range(s['slotCount']):
        ins = [read_channel(r) for _ in range(r.i32())]
        outs = [read_channel(r) for _ in range(r.i32())]
        s['slotLists'].append((ins, outs))
    s['com1Station'] = r.u8()
    s['_bytes'] = r.data[start:r.pos]
    return s


# --- the project stream ------------------------------------------------------------------

def read_project(data):
    """Reads a version-20 stream into a dict of sections; each section also keeps its bytes."""
    r = Reader(data)
    p = {'raw': {}}

    def mark(name, begin):
        p['raw'][name] = data[begin:r.pos]

    b = r.pos
    p['magic'] = r.u32()
    p['sectionTable'] = [(r.i32(), r.i32()) for _ in range(6)]
    p['version'] = r.i32()
    p['caption'] = r.qstring()
    n = r.i32()
    if not 1 <= n <= 59:
        raise StreamError('program count %d' % n)
    p['captions'] = [r.qstring() for _ in range(n)]
    p['windows'] = [{'delta': r.i32(), 'canvas': r.i32(), 'caption': r.qstring(), 'kind': r.i32()}
                    for _ in range(n)]
    mark('head', b)
    b = r.pos
    p['colours'] = [r.qt_value(QColor) for _ in range(3)]
    p['fonts'] = [r.qt_value(QFont) for _ in range(2)]
    mark('display', b)
    b = r.pos
    rows = r.i32()
    p['varTable'] = [(r.qstring(), r.qstring(), r.qstring(), r.u16(), r.i32(), r.qstring())
                     for _ in range(rows)]
    mark('varTable', b)
    b = r.pos
    p['bodies'] = [read_program_body(r, DEFAULT_NETWORKS + w['delta']) for w in p['windows']]
    p['comments'] = []
    for body in p['bodies']:
        comment = r.qstring()
        p['comments'].append((comment, [(r.i32(), r.qstring()) for _ in body]))
    lists = r.i32()
    p['elemComments'] = [[(r.u16(), r.u16(), r.qstring(), r.u16()) for _ in range(r.i32())]
                         for _ in range(lists)]
    first, count, size = r.i16(), r.i16(), r.u32()
    p['elemInit'] = (first, count, r.take(size))
    p['commentEditInEditMode'] = r.boolean()
    p['protection'] = [(r.boolean(), r.qstring()) for _ in range(n)]
    mark('programs', b)
    p['plc'] = read_plc_settings(r)
    b = r.pos
    p['model'] = r.i32()
    p['modbusCount'] = r.u8()
    if p['modbusCount']:
        raise StreamError('this reader knows no Modbus table records')
    p['functionBlocks'] = r.i32()
    if p['functionBlocks']:
        raise StreamError('this reader knows no function-block records')
    p['macroCounter'] = r.i32()
    mark('tables', b)
    b = r.pos
    p['monitorTables'] = []
    for _ in range(r.i32()):
        rows, name = r.i32(), r.qstring()
        p['monitorTables'].append((name, [(r.qstring(), r.i32(), r.i32()) for _ in range(rows)]))
    mark('monitor', b)
    p['autoSave'] = (r.boolean(), r.i32())
    p['motionTables'] = r.i32()
    p['graphics'] = r.i32()
    if p['motionTables'] or p['graphics']:
        raise StreamError('this reader knows no motion-table or graphic records')
    p['rest'] = len(data) - r.pos
    return p


# --- checks of a new project ---------------------------------------------------------------

failures = []


def expect(what, got, want):
    if got != want:
        failures.append('%s: %r, expected %r' % (what, got, want))


def check_new_project(p):
    expect('magic', p['magic'], 0x12345678)
    expect('section table', p['sectionTable'], [(i, 0) for i in range(6)])
    expect('version', p['version'], CURRENT_VERSION)
    expect('captions', p['captions'], ['Main(OB0)', 'SBR_0(SBR0)', 'INTR_0(INTR0)'])
    for i, w in enumerate(p['windows']):
        expect('window %d network delta' % i, w['delta'], 0)
        expect('window %d canvas value' % i, w['canvas'], 0)
        expect('window %d caption' % i, w['caption'], p['captions'][i])
        expect('window %d kind' % i, w['kind'], i)
    expect('colours', [(c.red(), c.green(), c.blue(), c.alpha()) for c in p['colours']],
           [(0, 85, 225, 255), (0, 128, 0, 255), (0, 255, 0, 255)])
    expect('fonts', [(f.family(), f.pointSizeF()) for f in p['fonts']],
           [('Consolas', 10.0), ('宋体', 10.0)])
    expect('variable table', p['varTable'], [])
    for i, body in enumerate(p['bodies']):
        expect('program %d networks' % i, len(body), DEFAULT_NETWORKS)
        for k, network in enumerate(body):
            expect('program %d network %d rows' % (i, k), len(network), 1)
            for c, cell in enumerate(network[0]):
                where = 'program %d network %d cell %d' % (i, k, c)
                expect(where + ' type', cell['type'], NULL_CELL)
                expect(where + ' name', cell['name'], '')
                expect(where + ' column', cell['column'], c)
                expect(where + ' links', (cell['down'], cell['up']), (False, False))
                expect(where + ' operands', cell['operands'], [])
                expect(where + ' placeholder', cell.get('placeholder'), (0, ''))
    for i, (comment, networks) in enumerate(p['comments']):
        expect('program %d comment' % i, comment or '', '')
        expect('program %d network indexes' % i, [k for k, _ in networks],
               list(range(DEFAULT_NETWORKS)))
    # A new project's operand comments are the built-in notes of the system registers: the D
    # list, then the M list, every row without uses.
    expect('operand comment lists', [{kind for kind, _, _, _ in rows} for rows in p['elemComments']],
           [{D_KIND}, {M_KIND}])
    if len(p['elemComments']) == 2:
        d_rows, m_rows = p['elemComments']
        expect('D note addresses', [number for _, number, _, _ in d_rows], D_NOTE_ADDRESSES)
        expect('M note addresses', [number for _, number, _, _ in m_rows], M_NOTE_ADDRESSES)
        expect('note use counts', {uses for rows in p['elemComments'] for _, _, _, uses in rows},
               {0})
        notes = {(kind, number): text for rows in p['elemComments'] for kind, number, text, _ in rows}
        for key, text in NOTE_SAMPLES.items():
            expect('note %r' % (key,), notes.get(key), text)
    first, count, values = p['elemInit']
    if first >= 8000 or count > 8000 or first + count > 8000:
        failures.append('initial-value window %d+%d out of range' % (first, count))
    expect('protection', [(f, t or '') for f, t in p['protection']], [(False, '')] * 3)
    s = p['plc']
    expect('PLC record length', len(s['_bytes']), 900)
    expect('COM0 port indexes', s['com0'], [1, 0, 0, 0])
    expect('COM1 port indexes', s['com1'], [1, 0, 0, 0])
    expect('stations', (s['com0Station'], s['com1Station']), (1, 1))
    expect('USB time-out', s['usbTimeout'], 50)
    expect('passwords', [(s[k + 'Flag'], s[k + 'Password']) for k in
                         ('upload', 'download', 'monitor')], [(0, '')] * 3)
    expect('protocols', (s['com0Protocol'], s['com1Protocol']), (0, 0))
    expect('input filter', (s['filterFlag'], s['filterTime']), (1, 64))
    expect('retentive ranges', s['ranges'],
           {'M': (0, 496), 'S': (0, 400), 'D': (0, 2032), 'C': (0, 100)})
    expect('channel counts', (s['inputCount'], s['outputCount'], s['inputCount2'],
                              s['outputCount2'], s['slotCount']), (4, 4, 4, 4, 8))
    default_in = {'enabled': 0, 'mode': 0, 'max': 65535, 'min': 0, 'sampling': 0, 'd': 1000}
    expect('AI0-AI7', s['ai'] + s['ai2'], [default_in] * 8)
    expect('AO0-AO3', s['ao'], [{'enabled': 0, 'max': 65535, 'min': 0, 'mode': 0}] * 4)
    expect('AO D registers', s['aoD'], [2000] * 4)
    expect('expansion', (s['expansion'], s['slots']), (0, [(0, 0)] * 8))
    expect('free-port buffers', s['buffers'], (0, 0))
    expect('keep on download', s['keepOnDownload'], 0)
    expect('COM time-outs', s['timeouts'], (20, 20))
    expect('slot parameters', s['slotParams'], [(0, 0, 0, 0.0, 0)] * 8)
    expect('slot channel lists', s['slotLists'], [([default_in] * 4, [default_in] * 4)] * 8)
    expect('PLC model', p['model'], 3)
    expect('Modbus tables', p['modbusCount'], 0)
    expect('function blocks', p['functionBlocks'], 0)
    expect('auto-save', p['autoSave'][1] >= 0, True)
    expect('bytes after the last section', p['rest'], 0)


# --- older versions -----------------------------------------------------------------------

def i32(v): return struct.pack('<i', v)
def u8(v): return struct.pack('<B', v)
def u16(v): return struct.pack('<H', v)


def password_bytes(text):
    raw = text.encode('latin-1')
    return u8(len(raw)) + raw


def channel_bytes(c):
    return u8(c['enabled']) + u8(c['mode']) + u16(c['max']) + u16(c['min']) + u8(c['sampling']) \
        + u16(c['d'])


def plc_settings_bytes(s, version, dialog):
    """The PLC parameter record as a stream of `version` carries it; `dialog` is the open
    through the file dialog, which reads some groups from earlier versions than the other
    routes do."""
    out = b''.join(u8(v) for v in s['com0'] + s['com1'])
    out += u8(s['com0Station']) + u16(s['usbTimeout']) + u8(s['uploadFlag'])
    out += password_bytes(s['uploadPassword'])
    out += u8(s['com0Protocol']) + u8(s['com1Protocol']) + u8(s['downloadFlag'])
    out += password_bytes(s['downloadPassword']) + u8(s['monitorFlag'])
    out += password_bytes(s['monitorPassword'])
    out += u8(s['filterFlag']) + u16(s['filterTime'])
    for k in 'MSDC':
        out += u16(s['ranges'][k][0]) + u16(s['ranges'][k][1])
    out += i32(len(s['ai'])) + b''.join(channel_bytes(c) for c in s['ai'])
    out += i32(len(s['ao'])) + b''.join(u8(c['enabled']) + u16(c['max']) + u16(c['min'])
                                        + u8(c['mode']) for c in s['ao'])
    if (dialog and version >= 2) or (not dialog and version >= 8):
        out += u8(s['expansion']) + b''.join(u8(a) + u8(b) for a, b in s['slots'])
    if version >= 4:
        out += u8(s['buffers'][0]) + u8(s['buffers'][1])
    if (dialog and version >= 5) or (not dialog and version >= 8):
        out += u16(s['keepOnDownload'])
    if version >= 8:
        out += u16(s['timeouts'][0]) + u16(s['timeouts'][1])
        out += b''.join(u8(a) + u8(b) + u8(c) + struct.pack('<f', d) + u16(e)
                        for a, b, c, d, e in s['slotParams'])
        out += i32(len(s['ai2'])) + b''.join(channel_bytes(c) for c in s['ai2'])
        out += i32(len(s['aoD'])) + b''.join(u16(d) for d in s['aoD'])
    if version >= 10:
        out += i32(len(s['slotLists']))
        for ins, outs in s['slotLists']:
            out += i32(len(ins)) + b''.join(channel_bytes(c) for c in ins)
            out += i32(len(outs)) + b''.join(channel_bytes(c) for c in outs)
    if version >= 20:
        out += u8(s['com1Station'])
    return out


# What the older streams carry that a new project has not, so that a reader that skips or
# misplaces a group is seen: one variable, one monitor table without a name, auto-save values,
# and PLC fields that differ from their defaults.
OLD_VARIABLE = ('Speed', 'D100', 'INT', 40000, 100, 'line speed')
OLD_MONITOR_TABLE = ('', [('D100', 2, 0)])
OLD_AUTO_SAVE = (True, 5)


def old_plc_settings(s):
    s = dict(s)
    s['com0Station'] = 7
    s['com1Station'] = 9
    s['buffers'] = (1, 1)
    s['keepOnDownload'] = 1
    s['expansion'] = 1
    s['slots'] = [(1, 2)] + [(0, 0)] * 7
    s['timeouts'] = (40, 41)
    return s


def project_bytes(p, version, dialog):
    raw = p['raw']
    head = bytearray(raw['head'])
    head[52:56] = i32(version)
    out = bytes(head) + raw['display']
    if version > 3:
        name, address, dtype, kind, number, comment = OLD_VARIABLE
        out += i32(1) + qstring_bytes(name) + qstring_bytes(address) + qstring_bytes(dtype) \
            + struct.pack('<h', kind - 65536 if kind > 32767 else kind) + i32(number) \
            + qstring_bytes(comment)
    out += raw['programs']
    out += plc_settings_bytes(old_plc_settings(p['plc']), version, dialog)
    out += raw['tables']
    if version > 5:
        name, rows = OLD_MONITOR_TABLE
        out += i32(1) + i32(len(rows)) + qstring_bytes(name)
        out += b''.join(qstring_bytes(t) + i32(w) + i32(d) for t, w, d in rows)
    if version > 6:
        out += u8(1 if OLD_AUTO_SAVE[0] else 0) + i32(OLD_AUTO_SAVE[1])
    if version > 8:
        out += i32(0)
    if version > 16:
        out += i32(0)
    return out


def main(argv):
    if len(argv) >= 3 and argv[1] == 'check':
        p = read_project(open(argv[2], 'rb').read())
        check_new_project(p)
        for f in failures:
            print('FAIL', f)
        print('%d sections read, %d failures' % (25, len(failures)))
        return 1 if failures else 0
    if len(argv) >= 4 and argv[1] == 'versions':
        p = read_project(open(argv[2], 'rb').read())
        for version in range(3, CURRENT_VERSION + 1):
            routes = [('_dialog', True), ('_startup', False)] if version == 7 else [('', False)]
            for suffix, dialog in routes:
                with open('%s/v%d%s.tvp' % (argv[3], version, suffix), 'wb') as f:
                    f.write(project_bytes(p, version, dialog))
        return 0
    print(__doc__)
    return 2


if __name__ == '__main__':
    try:
        sys.exit(main(sys.argv))
    except StreamError as e:
        print('FAIL stream:', e)
        sys.exit(1)
