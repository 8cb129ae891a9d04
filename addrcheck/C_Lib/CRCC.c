/* CRCC: CRC-16/MODBUS over the low bytes of W[0] words from W[2] on -> W[1]. */
void CRCC(WORD W, BIT B)
{
    unsigned short crc = 0xFFFF;
    short n = W[0];
    short i;
    int bit;
    (void)B;
    for (i = 0; i < n; i++) {
        crc ^= (unsigned short)(W[2 + i] & 0xFF);
        for (bit = 0; bit < 8; bit++)
            crc = (crc & 1) ? (unsigned short)((crc >> 1) ^ 0xA001) : (unsigned short)(crc >> 1);
    }
    W[1] = (short)crc;
}
