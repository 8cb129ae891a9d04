/* PCF: proportional control, float. FW[3] = (FW[0] - FW[1]) * FW[2]. */
void PCF(WORD W, BIT B)
{
    (void)B;
    FW[3] = (FW[0] - FW[1]) * FW[2];
}
