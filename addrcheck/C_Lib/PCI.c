/* PCI: power, integer.
 *
 * W points to consecutive 16-bit registers starting at the one CALLM names; a 32-bit value
 * takes two of them, the low half first, and may start at any of them. B points to
 * consecutive bits starting at the one CALLM names; each reads and takes 0 or 1.
 *
 * W[0]     in   base x (16-bit)
 * W[1]     in   exponent n (16-bit), 0 or more; x to the power 0 is 1, also for x = 0
 * W[2..3]  out  x to the power n (32-bit)
 * B[0]     out  1 when the result is not the power: n is negative (result 0) or the power
 *               lies outside -2147483648 to 2147483647 (result the nearer of the two);
 *               0 otherwise
 */

static void PCI_put32(WORD W, int i, unsigned long v)
{
    volatile unsigned short *w = (volatile unsigned short *)W;
    w[i] = (unsigned short)(v & 0xFFFFu);
    w[i + 1] = (unsigned short)((v >> 16) & 0xFFFFu);
}

void PCI( WORD W , BIT B )
{
    short x = W[0];
    short n = W[1];
    int negative = x < 0 && (n & 1);
    unsigned long long base = (unsigned long long)(x < 0 ? -(long)x : (long)x);
    unsigned long long power = 1;
    int over = 0;

    if (n < 0) {
        PCI_put32(W, 2, 0);
        B[0] = 1;
        return;
    }
    /* Square and multiply on the magnitude; base and power stay at most 2^31, so no product
       passes 2^62. Once base passes 2^31 while exponent bits remain (base >= 2), the power
       does too. */
    while (n > 0) {
        if (n & 1) {
            power *= base;
            if (power > 0x80000000ull) {
                over = 1;
                break;
            }
        }
        n = (short)(n >> 1);
        if (n == 0)
            break;
        base *= base;
        if (base > 0x80000000ull) {
            over = 1;
            break;
        }
    }
    if (!over && !negative && power > 0x7FFFFFFFull)
        over = 1;
    if (over) {
        PCI_put32(W, 2, negative ? 0x80000000ul : 0x7FFFFFFFul);
        B[0] = 1;
        return;
    }
    PCI_put32(W, 2, negative ? (unsigned long)(0u - (unsigned long)power) : (unsigned long)power);
    B[0] = 0;
}
