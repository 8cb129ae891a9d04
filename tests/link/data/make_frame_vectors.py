#!/usr/bin/python3
"""Writes frame_vectors.txt: the exact bytes of the PC-PLC link's request frames, encoded here
with struct and a CRC of our own, for tst_linkframes to compare with the IDE's builders.
Run: /usr/bin/python3 make_frame_vectors.py > frame_vectors.txt"""
import struct


def crc16(data: bytes) -> int:
    crc = 0xFFFF
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def sealed(body: bytes) -> bytes:
    return body + struct.pack('<H', crc16(body))


def word(w):  # F6 and four letters
    return sealed(b'\xF6' + w)


def group_write(station, code, qty, number, extra=b'', value=b'', head=b'\x01'):
    return bytes([station, 0xFF]) + head + struct.pack('<BBH', code, qty, number) + extra + value


def wrapped(frame, expected):
    payload = sealed(frame)
    body = b'\xBB' * 4 + b'0000' + struct.pack('<HH', expected, len(payload)) + payload
    return (sealed(body) + bytes(138))[:138]


D, M, X, Y, CV, TV, V, Z, T = 40000, 30000, 0, 10000, 60000, 60256, 48192, 48200, 60768

vectors = [
    ('crc_123456789', struct.pack('<H', crc16(b'123456789'))),
    ('probe', b'\xF5'),
    ('identity', b'\xF7'),
    ('word_STOP', word(b'STOP')),
    ('word_WORK', word(b'WORK')),
    ('word_DOWN', word(b'DOWN')),
    ('word_NEWD', word(b'NEWD')),
    ('word_UPUP', word(b'UPUP')),
    ('force_cancel_X_all', sealed(bytes([0xF6, 0, 0, 0, 0xFF]))),
    ('force_cancel_Y5', sealed(bytes([0xF6, 0, 0, 1, 5]))),
    ('password_F9_1234', sealed(b'\xF9PSWD' + bytes([4]) + b'1234')),
    ('password_F8_255', sealed(b'\xF8PSWD' + bytes([255]) + b'p' * 255)),
    ('download_start_7B_100', sealed(struct.pack('<BBHBI', 1, 0x7A, 11, 0x7B, 100))),
    ('download_start_st3_82_70000', sealed(struct.pack('<BBHBI', 3, 0x7A, 11, 0x82, 70000))),
    ('data_block_AABBCC', sealed(struct.pack('<BBH', 1, 0x7B, 9) + b'\xAA\xBB\xCC')),
    ('data_block_64', sealed(struct.pack('<BBH', 1, 0x7C, 70) + bytes(range(64)))),
    ('end_block_7B', sealed(bytes([1, 0x7B, 0xFF, 0xFF]))),
    ('upload_start_76', sealed(struct.pack('<BBHB', 1, 0x75, 7, 0x76))),
    ('upload_next_76', sealed(bytes([1, 0x76, 0x07, 0x00, 0x06]))),
    ('upload_again_76', sealed(bytes([1, 0x76, 0x07, 0x00, 0x15]))),
    ('upload_end_76', sealed(bytes([1, 0x76, 0xFF, 0xFF, 0x06]))),
    ('module_data_0D', sealed(bytes([1, 0x0D, 0x08, 0x00, 0x06]))),
    ('version_query', sealed(bytes([1, 0xFE, 1, 0x08, 3]) + struct.pack('<H', 5965))),
    ('run_state', sealed(struct.pack('>BBHH', 1, 1, M + 8175, 1))),
    ('register_read_D100', sealed(struct.pack('>BBHH', 1, 3, D + 100, 1))),
    ('register_read_D10_w4', sealed(struct.pack('>BBHH', 1, 3, D + 10, 2))),
    ('register_read_X0', sealed(struct.pack('>BBHH', 1, 1, X, 128))),
    ('register_read_CV200', sealed(struct.pack('>BBHH', 1, 3, CV + 200, 1))),
    ('register_write_M5_on', sealed(struct.pack('>BBHH', 1, 5, M + 5, 0xFF00))),
    ('register_write_D100', sealed(struct.pack('>BBH', 1, 6, D + 100) + b'\x12\x34')),
    ('register_write_D10_w4', sealed(struct.pack('>BBHHB', 1, 0x10, D + 10, 2, 4) + b'\x01\x02\x03\x04')),
    ('register_write_CV200', sealed(struct.pack('>BBHHB', 1, 0x10, CV + 200, 1, 4) + b'\x01\x02\x03\x04')),
    ('register_write_Y7', sealed(bytes([1, 0xFF, 1, 1, 1]) + struct.pack('<H', 7) + b'\x01')),
    ('group_write_D0', group_write(1, 0x08, 1, 0, value=b'\x12\x34')),
    ('group_write_D20_w4', group_write(1, 0x08, 2, 20, value=b'\x01\x02\x03\x04')),
    ('group_write_D5_bit3', group_write(1, 0x18, 1, 5, extra=b'\x03\x00', value=b'\x01\x00')),
    ('group_write_K8M10', group_write(1, 0x22, 1, 10, extra=b'\x08\x00', value=b'\x00\xFF')),
    ('group_write_CV201', group_write(1, 0x13, 1, 201, value=b'\x00\x01\x00\x02')),
    ('group_write_M3', group_write(1, 0x02, 1, 3, value=b'\x01')),
    ('group_write_D7_indexV2', group_write(1, 0x08, 1, 7, value=b'\x00\x09', head=b'\x00\x09\x02')),
    ('group_read_D0x3_X0x10', sealed(bytes([1, 0xFE, 2]) + struct.pack('<BBH', 8, 3, 0) + struct.pack('<BBH', 0, 10, 0))),
    ('group_read_X0x10_D0x3', sealed(bytes([1, 0xFE, 2]) + struct.pack('<BBH', 0, 10, 0) + struct.pack('<BBH', 8, 3, 0))),
    ('group_read_indexed_D5_V1', sealed(bytes([1, 0xFE, 0]) + struct.pack('<BBH', 8, 1, 5) + bytes([0x09, 1]))),
    ('wrapped_group_write_D0', wrapped(group_write(1, 0x08, 1, 0, value=b'\x12\x34'), 3)),
    ('usb_identity_header', b'H1234567S' + struct.pack('<HHB', 14, 32, 0xF7)),
]

if __name__ == '__main__':
    for name, data in vectors:
        print(name, data.hex())
