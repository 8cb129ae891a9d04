/* RPCI: circumference of a circle, integer.
 *
 * W points to consecutive 16-bit registers starting at the one CALLM names; a 32-bit value
 * takes two of them, the low half first, and may start at any of them. B points to
 * consecutive bits starting at the one CALLM names; each reads and takes 0 or 1.
 *
 * W[0]     in   radius r (16-bit)
 * W[1..2]  out  the circumference 2 * pi * r rounded to the nearest integer (32-bit; at most
 *               205882)
 * B[0]     out  1 when r is negative (circumference 0); 0 otherwise
 *
 * Integer arithmetic only: 2 * pi is held as round(2 * pi * 2^32).
 */

static void RPCI_put32(WORD W, int i, unsigned long long v)
{
    volatile unsigned short *w = (volatile unsigned short *)W;
    w[i] = (unsigned short)(v & 0xFFFFu);
    w[i + 1] = (unsigned short)((v >> 16) & 0xFFFFu);
}

void RPCI( WORD W , BIT B )
{
    short r = W[0];

    if (r < 0) {
        RPCI_put32(W, 1, 0);
        B[0] = 1;
        return;
    }
    RPCI_put32(W, 1, ((unsigned long long)r * 0x6487ED511ull + (1ull << 31)) >> 32);
    B[0] = 0;
}
