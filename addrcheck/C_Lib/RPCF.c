/* RPCF: float ramp. Moves FW[1] towards FW[0] by at most FW[2] per scan while B[0]
   is on; B[1] is set when the target is reached. */
void RPCF(WORD W, BIT B)
{
    float step = FW[2] < 0 ? -FW[2] : FW[2];
    float diff = FW[0] - FW[1];
    if (B[0]) {
        if (diff > step)
            FW[1] += step;
        else if (diff < -step)
            FW[1] -= step;
        else
            FW[1] = FW[0];
    }
    B[1] = (FW[1] == FW[0]);
}
