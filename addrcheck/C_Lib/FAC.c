/* FAC: factorial.
 *
 * W points to consecutive 16-bit registers starting at the one CALLM names; a 32-bit value
 * takes two of them, the low half first, and may start at any of them. B points to
 * consecutive bits starting at the one CALLM names; each reads and takes 0 or 1.
 *
 * W[0]     in   n (16-bit), 0 to 12; 0! is 1
 * W[1..2]  out  n! (32-bit)
 * B[0]     out  1 when n is negative (result 0) or above 12, where n! passes 2147483647
 *               (result 2147483647); 0 otherwise
 */

static void FAC_put32(WORD W, int i, unsigned long v)
{
    volatile unsigned short *w = (volatile unsigned short *)W;
    w[i] = (unsigned short)(v & 0xFFFFu);
    w[i + 1] = (unsigned short)((v >> 16) & 0xFFFFu);
}

void FAC( WORD W , BIT B )
{
    short n = W[0];
    unsigned long f = 1;

    if (n < 0) {
        FAC_put32(W, 1, 0);
        B[0] = 1;
        return;
    }
    if (n > 12) {
        FAC_put32(W, 1, 0x7FFFFFFFul);
        B[0] = 1;
        return;
    }
    while (n > 1)
        f *= (unsigned long)n--;
    FAC_put32(W, 1, f);
    B[0] = 0;
}
