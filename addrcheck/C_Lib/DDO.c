/* DDO: delayed output. B[1] follows B[0] once B[0] has been on for W[0] scans. */
static volatile short ticks = -1;

void DDO(WORD W, BIT B)
{
    if (!B[0]) {
        ticks = -1;
        B[1] = 0;
        return;
    }
    if (ticks < W[0])
        ticks++;
    B[1] = (ticks >= W[0]);
}
