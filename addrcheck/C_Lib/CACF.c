/* CACF: clamps a float. FW[0] value, FW[1] lower limit, FW[2] upper limit -> FW[3]. */
void CACF(WORD W, BIT B)
{
    float v = FW[0];
    (void)B;
    if (v < FW[1])
        v = FW[1];
    if (v > FW[2])
        v = FW[2];
    FW[3] = v;
}
