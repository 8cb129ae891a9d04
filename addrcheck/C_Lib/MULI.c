/* MULI: product of several values, integer.
 *
 * W points to consecutive 16-bit registers starting at the one CALLM names; a 32-bit value
 * takes two of them, the low half first, and may start at any of them. B points to
 * consecutive bits starting at the one CALLM names; each reads and takes 0 or 1.
 *
 * W[0]          in   number of values n, 0 to 256
 * W[1..2]       out  the product (32-bit); 1 for no value, 0 for a refused n
 * W[3..n+2]     in   the values (16-bit, signed)
 * B[0]          out  1 when n is outside 0 to 256 (no value is read) or the product lies
 *                    outside -2147483648 to 2147483647 (product the nearer of the two);
 *                    0 otherwise. A value 0 makes the product 0, whatever the others are.
 */

static void MULI_put32(WORD W, int i, unsigned long long v)
{
    volatile unsigned short *w = (volatile unsigned short *)W;
    w[i] = (unsigned short)(v & 0xFFFFu);
    w[i + 1] = (unsigned short)((v >> 16) & 0xFFFFu);
}

void MULI( WORD W , BIT B )
{
    short n = W[0];
    unsigned long long magnitude = 1;
    int negative = 0, over = 0, i;
    short v;

    if (n < 0 || n > 256) {
        MULI_put32(W, 1, 0);
        B[0] = 1;
        return;
    }
    for (i = 0; i < n; i++) {
        v = W[3 + i];
        if (v == 0) {
            MULI_put32(W, 1, 0);
            B[0] = 0;
            return;
        }
        negative ^= v < 0;
        /* Every factor is at least 1 in magnitude, so a magnitude past 2^31 never comes back;
           stopping there keeps every product below 2^47. */
        if (!over) {
            magnitude *= (unsigned long long)(v < 0 ? -(long)v : (long)v);
            over = magnitude > 0x80000000ull;
        }
    }
    if (over || (!negative && magnitude > 0x7FFFFFFFull)) {
        MULI_put32(W, 1, negative ? 0x80000000ull : 0x7FFFFFFFull);
        B[0] = 1;
        return;
    }
    MULI_put32(W, 1, negative ? 0ull - magnitude : magnitude);
    B[0] = 0;
}
