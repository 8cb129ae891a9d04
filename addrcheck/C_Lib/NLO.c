/* NLO: normalises W[0] between W[1] and W[2] to 0..1000 -> W[3]. */
void NLO(WORD W, BIT B)
{
    long span = (long)W[2] - W[1];
    (void)B;
    if (span == 0) {
        W[3] = 0;
        return;
    }
    W[3] = (short)(((long)W[0] - W[1]) * 1000 / span);
}
