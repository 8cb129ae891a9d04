/* CACI: area of a circle, integer.
 *
 * W points to consecutive 16-bit registers starting at the one CALLM names; a 32-bit value
 * takes two of them, the low half first, and may start at any of them. B points to
 * consecutive bits starting at the one CALLM names; each reads and takes 0 or 1.
 *
 * W[0]     in   radius r (16-bit)
 * W[1..2]  out  the area pi * r * r rounded to the nearest integer (32-bit)
 * B[0]     out  1 when the result is not the area: r is negative (area 0) or above 26145,
 *               where the area passes 2147483647 (area 2147483647); 0 otherwise
 *
 * Integer arithmetic only: pi is held as round(pi * 2^61) in two 32-bit halves.
 */

static void CACI_put32(WORD W, int i, unsigned long long v)
{
    volatile unsigned short *w = (volatile unsigned short *)W;
    w[i] = (unsigned short)(v & 0xFFFFu);
    w[i + 1] = (unsigned short)((v >> 16) & 0xFFFFu);
}

void CACI( WORD W , BIT B )
{
    short r = W[0];
    unsigned long long r2, area;

    if (r < 0) {
        CACI_put32(W, 1, 0);
        B[0] = 1;
        return;
    }
    r2 = (unsigned long long)r * (unsigned long long)r;
    /* pi * r2 * 2^29; the halves of pi * 2^61 are 0x6487ED51 and 0x10B4611A */
    area = r2 * 0x6487ED51ull + ((r2 * 0x10B4611Aull) >> 32);
    area = (area + (1ull << 28)) >> 29;
    if (area > 0x7FFFFFFFull) {
        CACI_put32(W, 1, 0x7FFFFFFFull);
        B[0] = 1;
        return;
    }
    CACI_put32(W, 1, area);
    B[0] = 0;
}
