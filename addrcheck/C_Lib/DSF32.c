/* DSF32: sum of several 32-bit values.
 *
 * W points to consecutive 16-bit registers starting at the one CALLM names; a 32-bit value
 * takes two of them, the low half first, and may start at any of them. B points to
 * consecutive bits starting at the one CALLM names; each reads and takes 0 or 1.
 *
 * W[0]            in   number of values n, 0 to 256
 * W[1..2]         out  the sum (32-bit); 0 for no value or a refused n
 * W[3..2n+2]      in   the values (32-bit, signed), two registers each
 * B[0]            out  1 when n is outside 0 to 256 (no value is read, sum 0) or the sum
 *                      lies outside -2147483648 to 2147483647 (sum the nearer of the two);
 *                      0 otherwise
 *
 * The values are added exactly, so a sum that only passes the limits on the way is right.
 */

static long long DSF32_get32(WORD W, int i)
{
    volatile unsigned short *w = (volatile unsigned short *)W;
    unsigned long u = (unsigned long)w[i] | ((unsigned long)w[i + 1] << 16);
    return u < 0x80000000ul ? (long long)u : (long long)u - 0x100000000ll;
}

static void DSF32_put32(WORD W, int i, unsigned long long v)
{
    volatile unsigned short *w = (volatile unsigned short *)W;
    w[i] = (unsigned short)(v & 0xFFFFu);
    w[i + 1] = (unsigned short)((v >> 16) & 0xFFFFu);
}

void DSF32( WORD W , BIT B )
{
    short n = W[0];
    long long sum = 0;
    int i;

    if (n < 0 || n > 256) {
        DSF32_put32(W, 1, 0);
        B[0] = 1;
        return;
    }
    for (i = 0; i < n; i++)
        sum += DSF32_get32(W, 3 + 2 * i);
    if (sum > 2147483647ll) {
        DSF32_put32(W, 1, 0x7FFFFFFFull);
        B[0] = 1;
    } else if (sum < -2147483647ll - 1) {
        DSF32_put32(W, 1, 0x80000000ull);
        B[0] = 1;
    } else {
        DSF32_put32(W, 1, (unsigned long long)sum);
        B[0] = 0;
    }
}
