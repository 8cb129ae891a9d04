/* FAC: factorial of W[0] (0 to 12) -> DW[1]; 0 for any other value. */
void FAC(WORD W, BIT B)
{
    short n = W[0];
    int f = 1;
    (void)B;
    if (n < 0 || n > 12) {
        DW[1] = 0;
        return;
    }
    while (n > 1)
        f *= n--;
    DW[1] = f;
}
