void ASSH(WORD W, BIT B) { (void)W; (void)B; }
