/* SUMI16: sum of several 16-bit values.
 *
 * W points to consecutive 16-bit registers starting at the one CALLM names; a 32-bit value
 * takes two of them, the low half first, and may start at any of them. B points to
 * consecutive bits starting at the one CALLM names; each reads and takes 0 or 1.
 *
 * W[0]          in   number of values n, 0 to 256
 * W[1..2]       out  the sum (32-bit; it always fits); 0 for no value or a refused n
 * W[3..n+2]     in   the values (16-bit, signed)
 * B[0]          out  1 when n is outside 0 to 256 (no value is read); 0 otherwise
 */

static void SUMI16_put32(WORD W, int i, unsigned long v)
{
    volatile unsigned short *w = (volatile unsigned short *)W;
    w[i] = (unsigned short)(v & 0xFFFFu);
    w[i + 1] = (unsigned short)((v >> 16) & 0xFFFFu);
}

void SUMI16( WORD W , BIT B )
{
    short n = W[0];
    long sum = 0;
    int i;

    if (n < 0 || n > 256) {
        SUMI16_put32(W, 1, 0);
        B[0] = 1;
        return;
    }
    for (i = 0; i < n; i++)
        sum += W[3 + i];
    SUMI16_put32(W, 1, (unsigned long)sum);
    B[0] = 0;
}
