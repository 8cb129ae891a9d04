/* CACI: clamps an integer. W[0] value, W[1] lower limit, W[2] upper limit -> W[3]. */
void CACI(WORD W, BIT B)
{
    short v = W[0];
    (void)B;
    if (v < W[1])
        v = W[1];
    if (v > W[2])
        v = W[2];
    W[3] = v;
}
