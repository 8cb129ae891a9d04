void CACF(WORD W, BIT B) { (void)W; (void)B; }
