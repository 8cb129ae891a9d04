/* CRCC: CRC check value of a byte string (CRC-16 as Modbus RTU frames carry it: polynomial
 * 0xA001 bit-reversed, start value 0xFFFF; sent low byte first).
 *
 * W points to consecutive 16-bit registers starting at the one CALLM names. B points to
 * consecutive bits starting at the one CALLM names; each reads and takes 0 or 1.
 *
 * W[0]          in   number of bytes n, 0 to 256
 * W[1]          out  the CRC of the n bytes (0xFFFF for none); 0 when n is refused
 * W[2..n+1]     in   the bytes, one per register in its low half (the high half is ignored)
 * B[0]          out  1 when n is outside 0 to 256 (no byte is read); 0 otherwise
 */

void CRCC( WORD W , BIT B )
{
    volatile unsigned short *w = (volatile unsigned short *)W;
    short n = W[0];
    unsigned short crc = 0xFFFFu;
    int i, bit;

    if (n < 0 || n > 256) {
        w[1] = 0;
        B[0] = 1;
        return;
    }
    for (i = 0; i < n; i++) {
        crc ^= (unsigned short)(w[2 + i] & 0xFFu);
        for (bit = 0; bit < 8; bit++)
            crc = (crc & 1u) ? (unsigned short)((crc >> 1) ^ 0xA001u) : (unsigned short)(crc >> 1);
    }
    w[1] = crc;
    B[0] = 0;
}
