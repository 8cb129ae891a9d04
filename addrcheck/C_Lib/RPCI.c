/* RPCI: integer ramp. Moves W[1] towards the target W[0] by at most W[2] per scan
   while B[0] is on; B[1] is set when the target is reached. */
void RPCI(WORD W, BIT B)
{
    short step = W[2] < 0 ? (short)-W[2] : W[2];
    short diff = (short)(W[0] - W[1]);
    if (B[0]) {
        if (diff > step)
            W[1] = (short)(W[1] + step);
        else if (diff < -step)
            W[1] = (short)(W[1] - step);
        else
            W[1] = W[0];
    }
    B[1] = (W[1] == W[0]);
}
