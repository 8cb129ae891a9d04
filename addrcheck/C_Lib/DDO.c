void DDO(WORD W, BIT B) { (void)W; (void)B; }
