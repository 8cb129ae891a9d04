/* FAAS: sum of the W[0] floats from FW[2] on -> FW[1]. */
void FAAS(WORD W, BIT B)
{
    short n = W[0];
    short i;
    float sum = 0.0f;
    (void)B;
    for (i = 0; i < n; i++)
        sum += FW[2 + i];
    FW[1] = sum;
}
