/* DSL: dead band. W[2] = 0 while |W[0]| is below W[1], else W[0]. */
void DSL(WORD W, BIT B)
{
    short v = W[0];
    short a = v < 0 ? (short)-v : v;
    (void)B;
    W[2] = (a < W[1]) ? 0 : v;
}
